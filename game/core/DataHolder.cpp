#include "game/core/DataHolder.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/tween.h"
#include "engine/core/world.h"
#include "engine/ui/controls.h"
#include "game/core/SaveFileCodec.h"

DataHolder* DataHolder::Instance = nullptr;
std::string DataHolder::saveFilePath = "save.data";
std::string DataHolder::backupFilePath = "save.data.bak";

namespace {

std::string folderOf(eng::World& world) {
    return world.app().persistentDataPath();
}

void setNumber(eng::Text* text, int value) {
    if (text) text->text = std::to_string(value);
}

}  // namespace

// ---------------------------------------------------------------- lifecycle

void DataHolder::onCreate() {
    if (Instance && Instance != this) {
        // A duplicate goes before LoadGame, so it neither reads the files nor replaces the live
        // record.
        world().destroyNow(&gameObject());
        return;
    }
    Instance = this;
    world().dontDestroyOnLoad(&gameObject());
    LoadGame();
}

void DataHolder::onStart() {
    if (!FPSCounter && gameObject().transform().childCount() > 0)
        FPSCounter = &gameObject().transform().child(0)->gameObject();
    // The display starts hidden, even when the scene has it active.
    if (FPSCounter && FPSCounter->activeSelf()) FPSCounter->setActive(false);
}

void DataHolder::onApplicationPause(bool paused) {
    if (paused && Instance == this) SaveGame();
}

void DataHolder::onDestroy() {
    if (Instance == this) Instance = nullptr;
}

// ---------------------------------------------------------------- save file

std::string DataHolder::savePath() const {
    return eng::files::join(folderOf(world()), saveFilePath);
}
std::string DataHolder::backupPath() const {
    return eng::files::join(folderOf(world()), backupFilePath);
}

bool DataHolder::readSaveFile(const std::string& path, PlayerSaveData& out, bool logFailure) {
    std::string why;
    auto bytes = eng::files::readFile(path, eng::files::kMaxStoredFileBytes, &why);
    if (!bytes) {
        if (logFailure) eng::Log::error("Save file " + path + " could not be opened: " + why);
        return false;
    }
    savefile::DecodeResult r = savefile::decode(*bytes);
    if (!r.ok) {
        if (logFailure) eng::Log::error("Save file " + path + " could not be read: " + r.error);
        return false;
    }
    for (const auto& w : r.warnings) eng::Log::warning("Save file " + path + ": " + w);
    out = r.data;
    return true;
}

void DataHolder::SaveGame() {
    const std::string path = savePath();
    // The file about to be replaced becomes the backup, but only while it still reads: a
    // damaged file must never push out the last good copy.
    bool keepOld = false;
    if (eng::files::exists(path)) {
        auto old = eng::files::readFile(path, eng::files::kMaxStoredFileBytes);
        keepOld = old && savefile::decode(*old).ok;
    }
    std::string why;
    if (eng::files::replaceKeepingBackup(path, backupPath(), savefile::encode(GData), keepOld, &why)) {
        if (saveFailing_) eng::Log::info("The game was saved again to " + path);
        saveFailing_ = false;
        // The disk has room again: preferences held back by the same failure go now too.
        if (world().prefs().saveFailing()) world().prefs().flush(true);
        return;
    }
    // The record stays in memory and the next change saves it whole, so nothing earned in the
    // meantime is lost once the disk has room again. One line per failure streak.
    if (!saveFailing_) eng::Log::error("The game could not be saved to " + path + ": " + why);
    saveFailing_ = true;
    prefsWritesAtFailure_ = world().prefs().writeCount();
}

void DataHolder::onLateUpdate() {
    // A preference write that worked after the save failed means there is room again.
    auto& prefs = world().prefs();
    if (saveFailing_ && !prefs.saveFailing() && prefs.writeCount() != prefsWritesAtFailure_) SaveGame();
}

void DataHolder::LoadGame() {
    const std::string path = savePath();
    if (!eng::files::exists(path)) {
        eng::Log::info("No save file found!");
        return;
    }
    PlayerSaveData loaded;
    if (readSaveFile(path, loaded, true)) {
        GData = loaded;
        return;
    }
    std::string aside = eng::files::setAside(path);
    if (!aside.empty()) eng::Log::warning("The damaged save file was kept as " + aside);

    PlayerSaveData backup;
    if (eng::files::exists(backupPath()) && readSaveFile(backupPath(), backup, true)) {
        GData = backup;
        eng::Log::warning("Loaded the backup save file " + backupPath());
        // Back in place at once, so the next launch finds it even if nothing changes.
        if (auto bytes = eng::files::readFile(backupPath(), eng::files::kMaxStoredFileBytes))
            eng::files::writeFileAtomic(path, *bytes);
        return;
    }
    eng::Log::warning("No readable backup save; the game starts from the default record");
}

// Static, so it works without a holder; it needs a current World to find the folder.
void DataHolder::DeleteSaveData() {
    eng::World* world = eng::World::current();
    if (!world) return;
    const std::string path = eng::files::join(folderOf(*world), saveFilePath);
    if (!eng::files::exists(path)) {
        eng::Log::info("No save file found!");
        return;
    }
    eng::files::removeFile(path);
    // A deleted save must not come back from its backup.
    eng::files::removeFile(eng::files::join(folderOf(*world), backupFilePath));
}

// ---------------------------------------------------------------- coins

void DataHolder::AddCurrency(int x) {
    GData.Currency += x;
    SaveGame();
}

void DataHolder::AddCurrency(int x, eng::Text* text) {
    const int old = GData.Currency;
    // The counter starts at the old balance while GData already holds the new one.
    currentCurrency = old;
    GData.Currency = old + x;
    targetCurrency = old + x;
    // Integer division comes before the conversion: 2500 gives a step of 25, 250 gives 2 and 99
    // gives 0, which counterStep raises to 1.
    IncrementSpeedByNum = static_cast<float>(x / 100);
    if (text && gameObject().activeInHierarchy()) startSequence(IncrementCurrency(text));
    // Shows the old balance as the starting point. With an inactive holder no count is started,
    // and the text stays at this value.
    setNumber(text, old);
    SaveGame();
}

void DataHolder::DedectCurrency(int x, eng::Text* text) {
    const int old = GData.Currency;
    currentCurrency = old;
    GData.Currency = old - x;
    targetCurrency = old - x;
    IncrementSpeedByNum = static_cast<float>(x / 100);
    if (text) {
        // Started here because DecrementCurrency, unlike IncrementCurrency, does not touch the
        // tween.
        if (auto* tween = text->getComponent<eng::Tween>()) tween->play();
    }
    if (text && gameObject().activeInHierarchy()) startSequence(DecrementCurrency(text));
    setNumber(text, old);
    SaveGame();
}

void DataHolder::SetCurrencyValue(eng::Text* text) {
    setNumber(text, GData.Currency);
}

// Amounts under 100 give a truncated step of 0; they count one coin per step instead of
// never arriving.
int DataHolder::counterStep() const {
    // The absolute value keeps the step positive for a negative amount too; the direction comes
    // from the loop that uses it.
    return std::max(1, std::abs(static_cast<int>(IncrementSpeedByNum)));
}

// Takes a Ref because the text can disappear during a wait; it is tested again at each use, and
// the count goes on without it. The target is reread on every pass, so a later balance change
// redirects a count already running.
eng::Sequence DataHolder::IncrementCurrency(eng::Ref<eng::Text> text) {
    if (text) {
        if (auto* tween = text->getComponent<eng::Tween>()) tween->play();
    }
    while (currentCurrency < targetCurrency) {
        currentCurrency += counterStep();
        setNumber(text.get(), currentCurrency);
        co_await eng::Wait(incrementSpeed);
    }
    if (text) {
        if (auto* tween = text->getComponent<eng::Tween>()) tween->rewind();
    }
}

eng::Sequence DataHolder::DecrementCurrency(eng::Ref<eng::Text> text) {
    while (targetCurrency < currentCurrency) {
        currentCurrency -= counterStep();
        setNumber(text.get(), currentCurrency);
        co_await eng::Wait(incrementSpeed);
    }
    eng::Log::error("Completed");
}

// ---------------------------------------------------------------- run state

void DataHolder::SetModeUsingIndex(int index) {
    // Checked before the cast, so only 0 to 4 can become a mode.
    if (index < 0 || index >= kModeTypesCount) {
        eng::Log::error("Index out of range");
        return;
    }
    // A call on another holder, such as one in a scene, still changes the shared instance.
    DataHolder* target = Instance ? Instance : this;
    target->CurrentModeType = static_cast<ModeTypes>(index);
}

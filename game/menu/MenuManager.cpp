/*
 * Runs the menu scene: it spawns the data and sound objects if they are missing, switches panels,
 * keeps the settings widgets in step with what is stored, and leads into gameplay. Settings live
 * in two places, DataHolder's GData (vibration, music and effects levels) and the preference store
 * (listener volume, quality, controls, profile name). onCreate has to come before onStart, which
 * already reads both singletons. Gameplay starts either directly or behind ads, and both routes
 * end in ShowLoadingProgress, which loads the scene.
 */
#include "game/menu/MenuManager.h"

#include <string>

#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/controls.h"
#include "engine/vehicle/vehicle_settings.h"
#include "game/audio/SoundManager.h"
#include "game/core/DataHolder.h"
#include "game/core/InitializeGame.h"
#include "game/services/AdHandler.h"

MenuManager* MenuManager::Instance = nullptr;

namespace {

// Graphics quality and driving controls used (and highlighted) before the player picks them.
constexpr int kDefaultQuality = 1;
// Index 1 of kControllerKinds, so a fresh install starts with the touch-screen buttons.
constexpr int kDefaultControls = 1;

void setActive(const eng::Ref<eng::GameObject>& o, bool on) {
    if (o) o->setActive(on);
}

// The menu's numbering of the driving controls: 0 steering wheel, 1 arrow buttons, 2 tilt.
constexpr eng::MobileController kControllerKinds[3] = {
    eng::MobileController::SteeringWheel, eng::MobileController::TouchScreen, eng::MobileController::Gyro};

// The table is indexed unchecked, so id must be 0, 1 or 2; both callers test that range first.
void setControllerKind(eng::World& world, int id) {
    eng::VehicleSystem::of(world).settings.mobileController = kControllerKinds[id];
}

// Everything goes off before one entry goes on, so an index outside the list, such as 3 or -1 with
// three entries, leaves nothing highlighted.
void highlightOnly(const std::vector<eng::Ref<eng::GameObject>>& list, int index) {
    for (auto& o : list) setActive(o, false);
    if (index >= 0 && index < static_cast<int>(list.size())) setActive(list[index], true);
}

}  // namespace

void MenuManager::onCreate() {
    // The first menu created keeps the slot, and onDestroy clears it only for that one, so
    // destroying a second menu cannot drop a live Instance.
    if (!Instance) Instance = this;
    if (!DataHolder::Instance) world().instantiate("DataSaver");
    if (!SoundManager::Instance) world().instantiate("SoundManager");
}

void MenuManager::onDestroy() {
    if (Instance == this) Instance = nullptr;
}

void MenuManager::onStart() {
    // selectionShown_ is still false here, so leaveSelections returns at once; CarIndex and
    // PlayerIndex are matched to the stored choice only later, in selectionStartUp.
    TurnOffAllPanels(CurrentPanel);
    CheckSettingsStatus();
    applyStoredSettings();
    UpdateCurrencies();
    selectionStartUp();
    if (profilerText && world().prefs().hasKey(kProfileNameKey)) {
        const std::string name = world().prefs().getString(kProfileNameKey, "");
        // An empty stored name keeps the text the label already has.
        if (!name.empty()) profilerText->text = name;
    }
    if (SoundManager::Instance) SoundManager::Instance->PlayMusic(SoundManager::Instance->MenuClip);
    if (auto* soundObject = world().find("SoundManager"))
        music = soundObject->getComponent<eng::AudioSource>();
    AdsHandler = world().findObjectOfType<AdHandler>();
    if (AdHandler* ads = AdsHandler.get()) {
        ads->LoadStartupAds();
    } else {
        eng::Log::warning("Menu: no ad handler in the scene");
    }
}

// ---- Panels

void MenuManager::TurnOffAllPanels(Panels panel) {
    // Has to precede the loop below: leaveSelections recognises the selection being left by its
    // panel still being active.
    leaveSelections(panel);
    for (auto& p : AllPanels) setActive(p, false);
    switch (panel) {
        case Panels::MainMenuPanel:
            setActive(MainMenuPanel, true);
            break;
        case Panels::LevelSelectionPanel:
            setActive(LevelSelectionPanel, true);
            // Rebuilt at each opening, so the locks follow the current unlock count.
            CheckSelectedLevel();
            break;
        case Panels::StorePanel:
            setActive(StorePanel, true);
            setActive(StoreLoading, true);
            break;
        case Panels::CharacterSelectionPanel:
            setActive(CharacterSelectionPanel, true);
            break;
        case Panels::ModeSelectionPanel:
            setActive(ModeSelectionPanel, true);
            break;
        case Panels::DailyRewardPanel:
            setActive(DailyRewardPanel, true);
            break;
        case Panels::CarSelectionPanel:
            setActive(carSelectionPanel, true);
            break;
        case Panels::SettingsPanel:
            setActive(SettingsPanel, true);
            break;
        case Panels::ExitPanel:
            setActive(ExitPanel, true);
            break;
        default:
            break;  // the coin and loading panels are shown by the operations that need them
    }
    PlayBtnSFX();
}

void MenuManager::DailyReward() {
    setActive(DailyRwardPanel, true);
}

// Hides only the main menu and bypasses TurnOffAllPanels, so other panels keep their state and no
// click is played.
void MenuManager::StorebuttonClick() {
    setActive(StorePanel, true);
    setActive(StoreLoading, true);
    setActive(MainMenuPanel, false);
}

void MenuManager::cashbuttonClick() {
    // Entry 0 of storeHighlighter stands for the cash tab and entry 1 for the video tab, so the
    // order of that list matters.
    highlightOnly(storeHighlighter, 0);
    setActive(cashpanel, true);
    setActive(watchvideoPanel, false);
}

void MenuManager::watchVideoButtonclick() {
    highlightOnly(storeHighlighter, 1);
    setActive(watchvideoPanel, true);
    setActive(cashpanel, false);
}

void MenuManager::ProfileButton() {
    setActive(ProfilePanel, true);
}

void MenuManager::ProfileSave() {
    setActive(ProfilePanel, false);
    // The popup closes in either case, but an empty input leaves both the shown and the stored
    // name as they were.
    if (!inputText || inputText->text.empty()) return;
    if (profilerText) profilerText->text = inputText->text;
    // Kept for the next start; the menu shows it again then.
    world().prefs().setString(kProfileNameKey, inputText->text);
}

void MenuManager::Exit() {
    world().app().quit();
}

void MenuManager::UpdateCurrencies() {
    if (DataHolder::Instance && Coins) DataHolder::Instance->SetCurrencyValue(Coins.get());
}

// ---- Settings

void MenuManager::CheckSettingsStatus() {
    if (DataHolder* holder = DataHolder::Instance) {
        const auto& data = holder->GData;
        setActive(VibrationTurnedOn, data.UseVibration);
        setActive(VibrationTurnedOff, !data.UseVibration);
        // Set without notifying, so that showing a saved level does not count as the player moving
        // the slider and cause another save.
        if (MusicSlider) MusicSlider->setValueWithoutNotify(data.MusicLevel);
        if (SFXSlider) SFXSlider->setValueWithoutNotify(data.SFXLevel);
    }
    // The sliders show the saved levels; the sources play at them from the first sound.
    if (SoundManager::Instance) SoundManager::Instance->ApplyLevels();
    PlayBtnSFX();
}

void MenuManager::applyStoredSettings() {
    auto& prefs = world().prefs();
    // This volume is separate from GData.MusicLevel: it has its own slider and its own key, and it
    // sets the listener rather than one source.
    const float volume = prefs.getFloat("MusicPlay", 1);
    if (musicslider) musicslider->setValueWithoutNotify(volume);
    world().listenerVolume = volume;
    // One default for the applied level and its highlight, the same as the gameplay settings'.
    const int quality = prefs.getInt("QualitySet", kDefaultQuality);
    world().app().qualityLevel = quality;
    highlightOnly(Graphichighlighter, quality);
    // The highlight always names the controls in use, the default ones on a fresh install.
    const int cnt = prefs.getInt("cnt", kDefaultControls);
    // A stored value outside 0 to 2 leaves the vehicle settings untouched, which also protects the
    // table lookup in setControllerKind.
    if (cnt >= 0 && cnt <= 2) setControllerKind(world(), cnt);
    highlightOnly(ControlHighlighter, cnt);
}

void MenuManager::VibrationOnOff() {
    DataHolder* holder = DataHolder::Instance;
    // Without a holder the flag has nowhere to live, so the icons stay unchanged too.
    if (!holder) return;
    holder->GData.UseVibration = !holder->GData.UseVibration;
    setActive(VibrationTurnedOn, holder->GData.UseVibration);
    setActive(VibrationTurnedOff, !holder->GData.UseVibration);
    holder->SaveGame();
}

void MenuManager::ChangeMusic() {
    if (DataHolder* holder = DataHolder::Instance; holder && MusicSlider) {
        holder->GData.MusicLevel = MusicSlider->value();
        holder->SaveGame();
    }
    PlayBtnSFX();
}

void MenuManager::ChangeSFX() {
    if (DataHolder* holder = DataHolder::Instance; holder && SFXSlider) {
        holder->GData.SFXLevel = SFXSlider->value();
        holder->SaveGame();
    }
    PlayBtnSFX();
}

void MenuManager::setMusicValue() {
    auto& prefs = world().prefs();
    if (musicslider) prefs.setFloat("MusicPlay", musicslider->value());
    // Read back from the store rather than from the slider, so with no slider assigned the last
    // stored volume, or 1 if there is none, is still applied.
    const float volume = prefs.getFloat("MusicPlay", 1);
    if (music) music->volume = volume;
    world().listenerVolume = volume;
}

void MenuManager::setgraphic(int num) {
    world().app().qualityLevel = num;
    world().prefs().setInt("QualitySet", num);
    highlightOnly(Graphichighlighter, num);
}

void MenuManager::SetContolles(int ID) {
    if (ID >= 0 && ID <= 2) {
        setControllerKind(world(), ID);
        world().prefs().setInt("cnt", ID);
    }
    highlightOnly(ControlHighlighter, ID);
}

// ---- Levels and modes

void MenuManager::ModeNum(int i) {
    if (DataHolder::Instance) DataHolder::Instance->SetModeUsingIndex(i);
}

void MenuManager::CheckSelectedLevel() {
    // Locks every entry first and then opens the leading ones. With 10 entries and UnlockedLevels
    // at 3, indices 0 to 2 become clickable and index 2 carries the marker.
    for (auto& entry : LevelSelection) {
        if (entry.LevelBtn) entry.LevelBtn->interactable = false;
        setActive(entry.LevelSelection, false);
        setActive(entry.LevelLock, true);
    }
    const int size = static_cast<int>(LevelSelection.size());
    int unlocked = DataHolder::Instance ? DataHolder::Instance->GData.UnlockedLevels : 1;
    if (unlocked > size) {
        // Skipping levels can raise the count past the list; everything is open then.
        eng::Log::info("Unlocked levels " + std::to_string(unlocked) + " shown as the " +
                       std::to_string(size) + " levels of the list");
        unlocked = size;
    }
    for (int i = 0; i < unlocked; ++i) {
        if (LevelSelection[i].LevelBtn) LevelSelection[i].LevelBtn->interactable = true;
        setActive(LevelSelection[i].LevelLock, false);
    }
    // With a count of 0, or an empty list that capped it to 0, the index would be -1.
    if (unlocked >= 1) setActive(LevelSelection[unlocked - 1].LevelSelection, true);
}

void MenuManager::LoadGamePlay(int LevelNum) {
    if (DataHolder* holder = DataHolder::Instance) {
        // The choice is recorded before the loading sequence starts, because that sequence ends by
        // leaving this scene.
        holder->CurrentLevel = LevelNum;
        holder->SaveGame();
    }
    PlayBtnSFX();
    setActive(LoadingPanel, true);
    startSequence(ShowLoadingProgress());
}

// The start with ads: CurrentLevel stays as it is, the medium banner shows for PlayDelaySeconds (5
// by default), and only then does GoToGamePlay ask for the interstitial and start the progress.
void MenuManager::LoadGamePlayWithCurrentLevel() {
    PlayBtnSFX();
    setActive(LoadingPanel, true);
    showMedBanner();
    invoke(&MenuManager::GoToGamePlay, PlayDelaySeconds);
}

void MenuManager::GoToGamePlay() {
    // Nothing waits for the ad here; the loading sequence starts as soon as this call returns.
    showinterstitial();
    startSequence(ShowLoadingProgress());
}

// The percentage is paced by elapsed time and loadingSpeed and does not measure real loading: the
// scene is requested only after the step has passed 100, so the label never shows more than 100%.
eng::Sequence MenuManager::ShowLoadingProgress() {
    const double start = world().time().time();
    for (;;) {
        const int i = loadingStep(world().time().time() - start, loadingSpeed);
        if (i > 100) break;
        if (loadingText) loadingText->text = std::to_string(i) + "%";
        // Gives the frame back so the label can be drawn; without it the loop would spin inside a
        // single frame.
        co_await eng::NextFrame{};
    }
    world().loadScene("GamePlay");
    // Undoes showMedBanner. The direct route through LoadGamePlay gets here as well, without
    // having asked for the medium banner.
    hideMedBanner();
}

// ---- Ads and links

void MenuManager::showMedBanner() {
    if (AdHandler* ads = AdsHandler.get()) {
        ads->ShowMediumBannerAd();
        ads->HideLeftBanner();
    }
}

void MenuManager::hideMedBanner() {
    if (AdHandler* ads = AdsHandler.get()) {
        ads->HideMediunBanner();
        ads->ShowLeftBannerAd();
    }
}

void MenuManager::showinterstitial() {
    if (AdHandler* ads = AdsHandler.get()) ads->ShowInt(nullptr, false);
}

void MenuManager::ShowNotice(const std::string& text) {
    if (NoticeText) NoticeText->text = text;
    if (eng::GameObject* panel = NoticePanel.get()) {
        panel->setActive(true);
        // Each notice takes the next serial. If notice 1 appears at 0 s and notice 2 at 1 s, the
        // first timer wakes at 2.5 s, finds serial 2 and leaves the panel open; the second closes
        // it at 3.5 s.
        startSequence(hideNotice(++noticeSerial_));
    }
}

eng::Sequence MenuManager::hideNotice(int serial) {
    co_await eng::WaitRealtime{kNoticeSeconds};
    // A later notice keeps its own full time on screen.
    if (serial == noticeSerial_ && NoticePanel) NoticePanel->setActive(false);
}

void MenuManager::openLink(const std::string& what, const std::string& url) {
    // The empty test comes first, so openURL is not called without an address; both failures end
    // in the same warning and notice.
    if (!url.empty() && world().app().openURL(url)) return;
    eng::Log::warning("Menu: the " + what + " cannot be opened on this device" +
                      (url.empty() ? " (no address set)" : " (no web browser)"));
    ShowNotice("The " + what + " cannot be opened on this device.");
}

void MenuManager::OpenURL(const std::string& url) {
    openLink("page", url);
    PlayBtnSFX();
}

void MenuManager::MoreGames() {
    openLink("store page", StoreAddress + "/store/apps/dev?id=" + DeveloperId);
}

void MenuManager::privacyPolicy() {
    openLink("privacy policy", PrivacyPolicyAddress);
}

void MenuManager::RateUs() {
    // The page is found by the app's own identifier, so this link does not depend on DeveloperId.
    openLink("store page", StoreAddress + "/store/apps/details?id=" + world().app().identifier());
}

void MenuManager::PlayBtnSFX() {
    if (SoundManager::Instance) SoundManager::Instance->PlayButtonClickSFX();
}

void MenuManager::PlayCoinSFX() {
    if (SoundManager::Instance) SoundManager::Instance->PlayCoinSFX();
}

void MenuManager::TurnOnFPS() {
    DataHolder* holder = DataHolder::Instance;
    eng::GameObject* display = holder ? holder->FPSCounter.get() : nullptr;
    if (!display) return;
    if (!display->activeSelf()) {
        // One counter serves both directions. From 0, the sixth call shows the display; each
        // further call counts down from 6, so six more are needed to hide it again.
        if (++CountFPSNum >= 6) display->setActive(true);
    } else {
        if (--CountFPSNum <= 0) display->setActive(false);
    }
}

/*
 * Runs the level clock, the result panels, the settings and the scene exits around two pieces of
 * state: GameGoing, which gates the clock and both results, and decided_, which reserves a result
 * while its cutscene plays. onUpdate spends TotalTime and UpdateTimerText ends the level at zero;
 * CompleteCall and FailCall clear GameGoing, so the first to arrive shuts out the other. Listener
 * volume, quality and control layout live in the preferences, while sound levels, vibration,
 * currency and unlocked levels live in the save record. Exits are chains of delayed calls ending
 * in loadScene.
 */
#include "game/gameplay/UIManager_Pro.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/audio/MusicPlayers.h"
#include "game/audio/SoundManager.h"
#include "game/core/DataHolder.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/VehicleAccess.h"
#include "game/services/AdHandler.h"
#include "game/services/ReviewPrompts.h"

UIManager_Pro* UIManager_Pro::Instance = nullptr;

namespace {
const char* kMusicKey = "MusicPlay";
const char* kQualityKey = "QualitySet";
const char* kControlKey = "cnt";
// Graphics quality used (and highlighted) before the player picks one.
constexpr int kDefaultQuality = 1;

DataHolder* holder() {
    return DataHolder::Instance;
}
SoundManager* sound() {
    return SoundManager::Instance;
}
GameManager* game() {
    return GameManager::Instance;
}
// Searched for on each call and null when the scene has none, so callers test the result.
AdHandler* adHandler(eng::World& w) {
    return w.findObjectOfType<AdHandler>();
}

void setText(const eng::Ref<eng::Text>& t, const std::string& s) {
    if (t) t->text = s;
}
}  // namespace

void UIManager_Pro::show(const Obj& o, bool on) {
    if (o) o->setActive(on);
}

void UIManager_Pro::clickSound() {
    if (sound()) sound()->PlayButtonClickSFX();
}

// Switches the whole list off before lighting one entry; an index outside the list leaves them all
// off.
void UIManager_Pro::highlight(std::vector<Obj>& list, int index) {
    for (auto& o : list) show(o, false);
    if (index >= 0 && index < static_cast<int>(list.size())) show(list[index], true);
}

// ---------------------------------------------------------------- lifecycle

void UIManager_Pro::onCreate() {
    if (!Instance) Instance = this;
    // The gameplay scene can be started on its own (tests, the --scene flag).
    // A holder built with this scene but not created yet counts too.
    if (!DataHolder::Instance && !world().findObjectOfType<DataHolder>(true))
        world().instantiate("DataSaver");
    if (!SoundManager::Instance && !world().findObjectOfType<SoundManager>(true))
        world().instantiate("SoundManager");
}

void UIManager_Pro::onDestroy() {
    if (Instance == this) Instance = nullptr;
}

// Only records the request. onUpdate acts on it once the other conditions for starting are met, so
// an early call is not lost.
void UIManager_Pro::StartCountdown() {
    startRequested_ = true;
}

// False during a pause as well, because Pause clears GameGoing while countdownStarted_ stays set.
bool UIManager_Pro::CountdownRunning() const {
    return GameGoing && countdownStarted_;
}

void UIManager_Pro::HoldForCutScene(bool on) {
    // Two holds and one release leave 1, so the clock still stands; a release without a hold stays
    // at 0 instead of going negative.
    cutSceneHolds_ = on ? cutSceneHolds_ + 1 : std::max(0, cutSceneHolds_ - 1);
}

// Repeating the same result succeeds, a different one is refused: after Fail, another Fail returns
// true and Complete returns false. The reservation lasts until CompleteCall or FailCall resets it.
bool UIManager_Pro::DecideResult(Result r) {
    if (decided_ != Result::None && decided_ != r) return false;
    decided_ = r;
    return true;
}

bool UIManager_Pro::ResultShown() const {
    return (CompletePanel && CompletePanel->activeInHierarchy()) ||
           (FailPanel && FailPanel->activeInHierarchy());
}

void UIManager_Pro::onStart() {
    DataHolder* d = holder();
    if (d) setText(LevelTxt, std::to_string(d->CurrentLevel));
    if (sound()) sound()->PlayMusic(sound()->GamePlayClip);
    CheckVibrationStatus();
    if (d && d->CurrentModeType == ModeTypes::OpenWorld && timerText)
        timerText->gameObject().setActive(false);
    updateCurrencies();
    // From level 10 on there is no following level to offer, so both ways forward are hidden.
    if (d && d->CurrentLevel > 9) {
        if (NextButton) NextButton->gameObject().setActive(false);
        if (SkipLevelBtn) SkipLevelBtn->gameObject().setActive(false);
    }
    if (auto* sm = world().find("SoundManager")) music = sm->getComponent<eng::AudioSource>();
    auto& prefs = world().prefs();
    if (prefs.hasKey(kMusicKey) && musicslider)
        musicslider->setValueWithoutNotify(prefs.getFloat(kMusicKey, 1));
    // The settings show, and the speakers play at, the levels the player left last time.
    world().listenerVolume = prefs.getFloat(kMusicKey, 1);
    if (d) {
        if (MusicSlider) MusicSlider->setValueWithoutNotify(d->GData.MusicLevel);
        if (SFXSlider) SFXSlider->setValueWithoutNotify(d->GData.SFXLevel);
    }
    // Comes after the sliders are filled from the save record, so what is heard and what is shown
    // start from the same levels.
    if (sound()) sound()->ApplyLevels();
    // One default for both the applied level and its highlight.
    int quality = prefs.hasKey(kQualityKey) ? prefs.getInt(kQualityKey, kDefaultQuality) : kDefaultQuality;
    world().app().qualityLevel = quality;
    highlight(Graphichighlighter, quality);
    // Goes through the same path as a choice by the player, so the stored layout reaches the
    // vehicle controls and the highlight together. With nothing stored, 1 selects the touch
    // screen.
    SetContolles(prefs.getInt(kControlKey, 1));
    CurrentControlsPanel = CharacterControlsPanel;
    if (AdHandler* ads = adHandler(world()))
        ads->TimedDriveRunning = [] {
            return Instance && (Instance->CountdownRunning() || Instance->CutScenePlaying());
        };
}

void UIManager_Pro::onUpdate() {
    if (!controlLogged_ && !GameGoing && !WaitForStart) {
        // Free roaming: the player has control once nothing covers the city.
        if (AdHandler* ads = adHandler(world()); !ads || !ads->Busy()) {
            // The flag is shared with the countdown branch below, so one of the two messages is
            // written, and only once.
            controlLogged_ = true;
            eng::Log::info("Player in control in the open world");
        }
    }
    if (!GameGoing) return;
    // Cutscenes and a decided result take none of the driver's time.
    if (cutSceneHolds_ > 0 || decided_ != Result::None) return;
    if (!countdownStarted_) {
        if (WaitForStart) {
            // The request stays set while an ad is in front, so the clock starts on the first
            // frame after the ad closes without a second StartCountdown.
            if (!startRequested_) return;
            // The level's time belongs to the drive: not to the start ad nor its overlay.
            if (AdHandler* ads = adHandler(world()); ads && ads->Busy()) return;
        }
        // Set once and not cleared in this component; after a pause the clock goes on without
        // passing the start conditions again.
        countdownStarted_ = true;
        if (!controlLogged_) {
            controlLogged_ = true;
            eng::Log::info("Player in control: the level clock starts");
        }
    }
    // This can step below zero, for example from 0.01 to -0.006 on a 16 ms frame, which is why
    // expiry is tested as zero or less.
    TotalTime -= world().time().deltaTime();
    UpdateTimerText(TotalTime);
}

namespace {
// At least two digits, zero-padded; a negative value keeps its sign in front ("-01").
std::string twoDigits(int v) {
    char buf[16];
    if (v < 0)
        std::snprintf(buf, sizeof buf, "-%02d", -v);
    else
        std::snprintf(buf, sizeof buf, "%02d", v);
    return buf;
}
}  // namespace

// Fractions are dropped, not rounded: 125.7 gives 2 minutes and 5 seconds, "02:05". Anything under
// one second therefore already reads "00:00".
std::string UIManager_Pro::formatTime(float t) {
    int minutes = static_cast<int>(std::floor(t / 60.0f));
    int seconds = static_cast<int>(std::floor(std::fmod(t, 60.0f)));
    return twoDigits(minutes) + ":" + twoDigits(seconds);
}

void UIManager_Pro::UpdateTimerText(float t) {
    // The last frame of a countdown overshoots below zero; the clock shows 00:00 then.
    setText(timerText, formatTime(t > 0 ? t : 0));
    // The argument only feeds the display; expiry is judged on TotalTime, so that has to be
    // reduced before the call, as onUpdate does.
    if (TotalTime > 0) return;
    // Reserving Fail makes onUpdate return early from the next frame on, so the callback fires
    // once. GameGoing stays true, which FailCall needs when the callback's cutscene finally leads
    // to it.
    if (OnTimeUp && GameGoing && DecideResult(Result::Fail)) {
        OnTimeUp();
        return;
    }
    // Does nothing when the level is no longer going or a completion is already reserved, so
    // falling through to here is harmless in those cases.
    FailCall();
}

// ---------------------------------------------------------------- results

void UIManager_Pro::CompleteCall() {
    // GameGoing doubles as the once-only guard: it is cleared right below, so a repeated call
    // cannot pay the reward twice.
    if (!GameGoing || decided_ == Result::Fail) return;
    GameGoing = false;
    decided_ = Result::None;  // shown: the next timed drive (a phone call's) decides afresh
    if (AdHandler* ads = adHandler(world())) ads->NoteLevelResult();
    review_prompt::NoteLevelCompleted(world());  // before the panel, which may ask for a rating
    show(CompletePanel, true);
    DataHolder* d = holder();
    if (!d) return;
    // Level 3 pays 300. The amount is kept in LReward because DoubleReward pays it again later.
    LReward = d->CurrentLevel * 100;
    setText(LevelCompleteReward, std::to_string(LReward));
    d->AddCurrency(LReward);
    setText(TotalCompleteReward, std::to_string(d->GData.Currency));
    updateCurrencies();  // the top bar's balance follows the payment
    if (d->CurrentModeType == ModeTypes::Drift) {
        // Drift levels open through the drift picker's own keys (their level decides that).
    } else if (d->CurrentLevel >= 10) {
        // The unlocked count stops at 10, however often the last level is finished.
        d->GData.UnlockedLevels = 10;
    } else if (d->CurrentLevel >= d->GData.UnlockedLevels) {
        // Only finishing the newest level opens another: level 4 with 4 unlocked makes it 5, while
        // replaying level 2 changes nothing.
        d->GData.UnlockedLevels += 1;
        d->SaveGame();
    }
    // Needed on every path with a data holder, since the reward has been added even when no level
    // was unlocked.
    d->SaveGame();
    if (game() && game()->CurrentPlayer) game()->CurrentPlayer->setActive(false);
    if (sound()) sound()->PlayCompleteSFX();
}

void UIManager_Pro::FailCall() {
    // The mirror of CompleteCall's guard: a completion that is reserved but not yet shown cannot
    // be turned into a failure.
    if (!GameGoing || decided_ == Result::Complete) return;
    DataHolder* d = holder();
    if (d) setText(TotalFailReward, std::to_string(d->GData.Currency));
    GameGoing = false;
    // Drops the reservation so that a later timed drive in this scene can be decided again.
    decided_ = Result::None;
    if (AdHandler* ads = adHandler(world())) ads->NoteLevelResult();
    if (d) d->SaveGame();
    show(FailPanel, true);
    if (sound()) sound()->PlayFailSFX();
}

void UIManager_Pro::DoubleReward() {
    DataHolder* d = holder();
    // Shows the doubled figure but adds LReward only once more, since CompleteCall has already
    // paid the first half: for level 3 the text reads 600 and 300 is added.
    setText(LevelCompleteReward, std::to_string(LReward * 2));
    if (d) {
        d->AddCurrency(LReward);
        setText(TotalCompleteReward, std::to_string(d->GData.Currency));
        updateCurrencies();
    }
    // Hiding the button also marks the reward as paid; the video callback checks for it before
    // paying.
    if (DoubleRewardBtn) DoubleRewardBtn->gameObject().setActive(false);
}

void UIManager_Pro::WatchVideoDoubleReward() {
    clickSound();
    AdHandler* ads = adHandler(world());
    if (!ads) {
        eng::Log::warning("Double reward: no ad handler, nothing is paid");
        return;
    }
    // The video can outlast this component, so the callback holds a Ref it can test instead of a
    // raw pointer.
    eng::Ref<UIManager_Pro> self(this);
    ads->ShowRewardedVideo([self] {
        // Paid once: the button is gone after the first payment.
        if (self && self->DoubleRewardBtn && self->DoubleRewardBtn->gameObject().activeSelf())
            self->DoubleReward();
    });
}

void UIManager_Pro::AddOnCoin() {
    if (CoinParticle) CoinParticle->play();
    if (sound()) sound()->PlayCoinSFX();
    if (auto* chime = MusicPlayers::Instance()) chime->PlayCheckPointSOund();
}

void UIManager_Pro::GetInCarUI() {
    show(CarControlsPanel, true);
    show(totalDriftiamge, true);
    show(CharacterControlsPanel, false);
    if (GetInCar) GetInCar->gameObject().setActive(false);
    if (GetOutOfCar) GetOutOfCar->gameObject().setActive(true);
    // Remembered so that Pause hides, and Resume brings back, the panel that matches driving or
    // walking.
    CurrentControlsPanel = CarControlsPanel;
    if (!drivingObjective.empty()) setText(ObjectiveTxt, drivingObjective);
}

void UIManager_Pro::GetOutOfCarUI() {
    show(CarControlsPanel, false);
    show(totalDriftiamge, false);
    show(CharacterControlsPanel, true);
    if (GetOutOfCar) GetOutOfCar->gameObject().setActive(false);
    CurrentControlsPanel = CharacterControlsPanel;
    if (!onFootObjective.empty()) setText(ObjectiveTxt, onFootObjective);
}

// ---------------------------------------------------------------- pause and settings

void UIManager_Pro::Pause() {
    world().time().setTimeScale(0);
    // Only a clock that ran before the pause runs again after it: free roaming has none.
    if (!pausedWhileGoing_) pausedWhileGoing_ = GameGoing;
    // Has to follow the line above, which copies the old value. A second Pause in a row keeps the
    // first copy instead of storing the false written here.
    GameGoing = false;
    show(PausePanel, true);
    show(CurrentControlsPanel, false);
    if (holder()) holder()->SaveGame();
    clickSound();
}

void UIManager_Pro::Resume() {
    // Restores what Pause remembered: false for free roaming, true for a timed drive. With no
    // Pause before it, the clock is set going.
    GameGoing = pausedWhileGoing_.value_or(true);
    // Emptied so that the next Pause takes a fresh copy.
    pausedWhileGoing_.reset();
    world().time().setTimeScale(1);
    show(PausePanel, false);
    show(CurrentControlsPanel, true);
    clickSound();
    if (game()) game()->showinterstitial();
}

void UIManager_Pro::RateOnPlayStore() {
    DataHolder* d = holder();
    if (!d || d->GData.RatedAlready) return;
    // Marked and saved before the page opens, so later calls return early whether or not the
    // player left a rating.
    d->GData.RatedAlready = true;
    d->SaveGame();
    world().app().openURL(storeAddress + "/store/apps/details?id=" + world().app().identifier());
}

void UIManager_Pro::SettingsOn() {
    show(SettingsPanel, true);
    clickSound();
}
void UIManager_Pro::SettingsOff() {
    show(SettingsPanel, false);
    clickSound();
}
void UIManager_Pro::SettingSave() {
    show(SettingsPanel, false);
}
void UIManager_Pro::MobilepanelOpen() {
    show(mobileSelectionPanel, true);
}
void UIManager_Pro::mobilepanelClose() {
    show(mobileSelectionPanel, false);
}
void UIManager_Pro::SelectCarPanel() {
    show(CarSelectPAnel, true);
}
void UIManager_Pro::SelectCarPanelOff() {
    show(CarSelectPAnel, false);
}

void UIManager_Pro::VibrationOnOff() {
    DataHolder* d = holder();
    if (!d) return;
    d->GData.UseVibration = !d->GData.UseVibration;
    CheckVibrationStatus();
    clickSound();
    d->SaveGame();
}

void UIManager_Pro::CheckVibrationStatus() {
    // Without a data holder vibration counts as off, so exactly one of the two indicators is asked
    // to show.
    bool on = holder() && holder()->GData.UseVibration;
    show(VibrationTurnedOn, on);
    show(VibrationTurnedOff, !on);
}

void UIManager_Pro::ChangeVolume() {
    DataHolder* d = holder();
    if (!d) return;
    // A missing slider leaves its stored level alone; ChangeSound is called after both levels are
    // written.
    if (MusicSlider) d->GData.MusicLevel = MusicSlider->value();
    if (SFXSlider) d->GData.SFXLevel = SFXSlider->value();
    if (sound()) sound()->ChangeSound();
}

// Works on musicslider, a different control from the MusicSlider read in ChangeVolume. The value
// is written to the preferences and read back, so without a slider the stored volume, or 1, is
// applied.
void UIManager_Pro::setMusicValue() {
    auto& prefs = world().prefs();
    if (musicslider) prefs.setFloat(kMusicKey, musicslider->value());
    float v = prefs.getFloat(kMusicKey, 1);
    if (music) music->volume = v;
    world().listenerVolume = v;
}

void UIManager_Pro::setgraphic(int num) {
    world().app().qualityLevel = num;
    // The same key onStart reads, so the choice is applied again at the next scene start.
    world().prefs().setInt(kQualityKey, num);
    highlight(Graphichighlighter, num);
}

// The IDs are the stored preference values and index the highlight list: 0 steering wheel, 1 touch
// screen, 2 gyro. Another ID, such as 3, changes neither layout nor preference but still resets
// the highlights.
void UIManager_Pro::SetContolles(int ID) {
    auto& prefs = world().prefs();
    if (ID == 2) {
        eng::Log::info("working 2");
        mobileControllerKind = MobileControllerKind::Gyro;
        prefs.setInt(kControlKey, 2);
    } else if (ID == 1) {
        eng::Log::info("working 1");
        mobileControllerKind = MobileControllerKind::TouchScreen;
        prefs.setInt(kControlKey, 1);
    } else if (ID == 0) {
        eng::Log::info("working 0");
        mobileControllerKind = MobileControllerKind::SteeringWheel;
        prefs.setInt(kControlKey, 0);
    }
    if (ID >= 0 && ID <= 2) vehicle_access::setMobileControllerKind(world(), mobileControllerKind);
    highlight(ControlHighlighter, ID);
}

void UIManager_Pro::PausebuttonClick(int num) {
    highlight(buttonhighlighter, num);
}

void UIManager_Pro::ContinueRepair() {
    if (HealthFiller) HealthFiller->fillAmount = 1;
    show(CarRepairPanel, false);
    if (game()) game()->showinterstitial();
}

void UIManager_Pro::AddCurrency(int c) {
    DataHolder* d = holder();
    if (!d) return;
    d->AddCurrency(c);
    char buf[32];
    // Seven significant digits are kept: 1234567 prints in full, while 12345678 becomes
    // 1.234568e+07. updateCurrencies prints the saved balance without this limit.
    std::snprintf(buf, sizeof buf, "%.7g", d->DetectCurrency());  // a float, shown as such
    for (auto& t : CurrencyTxt) setText(t, buf);
}

void UIManager_Pro::updateCurrencies() {
    DataHolder* d = holder();
    if (!d) return;
    for (auto& t : CurrencyTxt) setText(t, std::to_string(d->GData.Currency));
}

eng::Sequence UIManager_Pro::waitOnly(float seconds) {
    co_await eng::Wait(seconds);
}

void UIManager_Pro::ShowInterstitial(float X) {
    if (gameObject().activeInHierarchy()) startSequence(waitOnly(X));
}

void UIManager_Pro::WatchRewardedVideo(int) {
    eng::Log::error("Watch Rewarded AD");
}

// ---------------------------------------------------------------- leaving the level

void UIManager_Pro::Restart() {
    // Pause leaves the time scale at 0, so it is put back to 1 before the delayed steps are
    // scheduled.
    world().time().setTimeScale(1);
    show(LoadingPanel, true);
    if (game()) game()->showMedBanner();
    // RestartNow adds 2 seconds of its own, so the scene reloads about 7 seconds after the click.
    invoke(&UIManager_Pro::RestartNow, 5.0f);
    clickSound();
}

void UIManager_Pro::NextLevel() {
    world().time().setTimeScale(1);
    // The level number lives in the data holder, not in the scene, so reloading the same scene
    // brings up the following level.
    if (holder()) holder()->CurrentLevel += 1;
    show(LoadingPanel, true);
    invoke(&UIManager_Pro::RestartNow, 2.0f);
    clickSound();
}

void UIManager_Pro::SkipLevel() {
    if (DataHolder* d = holder()) {
        d->GData.UnlockedLevels += 1;
        d->CurrentLevel += 1;
        // Saved before Restart schedules the reload, so the skip is already recorded while the
        // loading panel is up.
        d->SaveGame();
    }
    Restart();
}

void UIManager_Pro::RestartNow() {
    if (game()) game()->showinterstitial();
    // The reload keeps the mode the level was played in, so restart plays the same level and
    // next or skip the following one; free roaming reloads as free roaming.
    invoke(&UIManager_Pro::Restartdone, 2.0f);
}

void UIManager_Pro::Restartdone() {
    if (game()) game()->hideMedBanner();
    // Reloads whichever scene is active; restart, next and skip all end here and differ only in
    // the level number set beforehand.
    world().loadScene(world().activeSceneIndex());
}

void UIManager_Pro::Home() {
    show(LoadingPanel, true);
    world().time().setTimeScale(1);
    if (game()) game()->showMedBanner();
    // The first of two delays: 2 seconds here and 3 in GoHomeNow, so the garage scene loads about
    // 5 seconds after the click.
    invoke(&UIManager_Pro::GoHomeNow, 2.0f);
    clickSound();
}

void UIManager_Pro::GoHomeNow() {
    eng::Log::error("GOING hOME");
    if (game()) game()->showinterstitial();
    invoke(&UIManager_Pro::gohomedone, 3.0f);
}

void UIManager_Pro::gohomedone() {
    if (game()) game()->hideMedBanner();
    world().loadScene("garage-hub");
    clickSound();
}

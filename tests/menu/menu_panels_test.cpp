// The main menu's panels, settings, level list and the start of a level, driven through the
// scene's own buttons and sliders.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/tween.h"
#include "engine/vehicle/vehicle_settings.h"
#include "game/audio/SoundManager.h"
#include "game/effects/InputEffects.h"
#include "tests/menu/menu_fixture.h"

namespace {

using menu_test::MenuTest;
using Panels = GoToPanel::Panels;

// These tests read the menu through its public fields after taps on the scene's own controls. The
// name popup stays enabled here, so a fresh record shows it; click() only asks whether the button
// is interactable and then fires it directly, so a panel lying on top does not swallow a tap.
class MenuPanelsTest : public MenuTest {
  protected:
    // Each panel's own flag is read, not its visibility in the hierarchy, so a panel left switched
    // on under a hidden parent still shows up as true. The order is that of AllPanels.
    std::vector<bool> panelStates() {
        std::vector<bool> out;
        for (auto& p : menu->AllPanels) out.push_back(p->activeSelf());
        return out;
    }
    // One letter per level in list order lets a single comparison cover the whole list. It also
    // checks that the padlock is the exact opposite of the button, so a calling test fails on a
    // mismatch even when the string itself is right.
    std::string levelStates() {
        // Per level: 'o' open, 'm' open and marked, 'x' locked.
        std::string s;
        for (auto& l : menu->LevelSelection) {
            const bool open = l.LevelBtn->interactable;
            EXPECT_EQ(l.LevelLock->activeSelf(), !open);
            // Locked is decided first, so a marker left on a locked level still reads as 'x'.
            s += !open ? 'x' : l.LevelSelection->activeSelf() ? 'm' : 'o';
        }
        return s;
    }
    eng::Slider* slider(const std::string& name) { return object(name)->getComponent<eng::Slider>(); }
};

TEST_F(MenuPanelsTest, StartShowsTheMainMenuWithMusicAndTwoClicks) {
    openMenu();
    frame();
    EXPECT_TRUE(shown(menu->MainMenuPanel));
    // The loop starts after the first entry and passes whether or not the daily reward panel is
    // open; every other panel has to be closed.
    for (size_t i = 1; i < menu->AllPanels.size(); ++i)
        if (menu->AllPanels[i] != menu->DailyRewardPanel) {
            EXPECT_FALSE(menu->AllPanels[i]->activeSelf()) << i;
        }
    SoundManager* sound = SoundManager::Instance;
    ASSERT_NE(sound, nullptr);
    EXPECT_TRUE(sound->MusicSource->isPlaying());
    EXPECT_EQ(sound->MusicSource->clip, sound->MenuClip);
    // The count is exact, so any further sound played during the start fails here.
    EXPECT_EQ(sound->SFXSource->oneShots().size(), 2u);  // the panel switch and the settings check
    EXPECT_EQ(menu->music.get(), world->find("SoundManager")->getComponent<eng::AudioSource>());
    EXPECT_EQ(menu->Coins->text, "0");
}

TEST_F(MenuPanelsTest, PanelButtonsShowExactlyOnePanelAndTheSpecialValuesShowNone) {
    openMenu();
    frame();
    click("StoreButton");
    EXPECT_TRUE(shown(menu->StorePanel));
    EXPECT_FALSE(shown(menu->MainMenuPanel));
    click("BackButton");
    EXPECT_TRUE(shown(menu->MainMenuPanel));

    // Neither value opens an entry of AllPanels: both calls close the whole list, which is why the
    // expected vector is all false.
    menu->TurnOffAllPanels(Panels::NotEnoughCoinsPanel);
    EXPECT_EQ(panelStates(), std::vector<bool>(menu->AllPanels.size(), false));
    menu->TurnOffAllPanels(Panels::LoadingPanel);
    EXPECT_EQ(panelStates(), std::vector<bool>(menu->AllPanels.size(), false));

    // A GoToPanel button set to 9 hides every panel as well.
    eng::GameObject* b = world->createObject("Nine");
    b->addComponent<eng::Button>();
    // No frame runs between adding GoToPanel and the tap, so the button has to reach it without
    // waiting for an update. NextPanel is set after the component is added and must still be the
    // value used.
    auto* go = b->addComponent<GoToPanel>();
    go->NextPanel = Panels::NotEnoughCoinsPanel;
    // A panel is opened first so that the tap has something to close. After the calls above
    // everything is already hidden, and the check would pass even if the button did nothing.
    menu->TurnOffAllPanels(Panels::SettingsPanel);
    b->getComponent<eng::Button>()->click();
    EXPECT_EQ(panelStates(), std::vector<bool>(menu->AllPanels.size(), false));
}

TEST_F(MenuPanelsTest, LevelListOpensLevelsUpToTheUnlockedCount) {
    openMenu();
    frame();
    click("PlayButton");
    click("Mode1");
    EXPECT_EQ(holder().CurrentModeType, ModeTypes::CheckPoint);
    EXPECT_TRUE(shown(menu->LevelSelectionPanel));
    // A fresh record has one level unlocked: the first is open and carries the mark, the other
    // nine are locked.
    EXPECT_EQ(levelStates(), "mxxxxxxxxx");
    EXPECT_FALSE(object("Level2")->getComponent<eng::Button>()->isInteractable());

    // The mark sits on the highest unlocked level. A count of 4 gives three plain open levels, the
    // fourth marked and six locked. A count of 15 runs past the ten entries and still marks the
    // tenth, while 0 locks everything and marks nothing.
    const std::pair<int, std::string> cases[] = {
        {4, "ooomxxxxxx"}, {10, "ooooooooom"}, {15, "ooooooooom"}, {0, "xxxxxxxxxx"}};
    for (auto& [unlocked, expected] : cases) {
        holder().GData.UnlockedLevels = unlocked;
        // Opening the level panel is what brings the list in line with the count, so the count has
        // to be set before this call.
        menu->TurnOffAllPanels(Panels::LevelSelectionPanel);
        EXPECT_EQ(levelStates(), expected) << unlocked;
    }
}

TEST_F(MenuPanelsTest, StartingALevelStoresItAndOpensGamePlayAfterTheIndicator) {
    openMenu();
    frame();
    click("PlayButton");
    click("Mode2");
    // Level 3 is locked on a fresh record and click() refuses a button that is not interactable.
    // Raising the count and opening the panel again makes the tap possible.
    holder().GData.UnlockedLevels = 3;
    menu->TurnOffAllPanels(Panels::LevelSelectionPanel);
    click("Level3");
    EXPECT_EQ(holder().CurrentLevel, 3);
    EXPECT_EQ(holder().CurrentModeType, ModeTypes::PickDrop);
    EXPECT_TRUE(shown(menu->LoadingPanel));
    EXPECT_EQ(menu->loadingText->text, "0%");

    // The scene's step of 0.01 s: about a second from the tap to the level.
    EXPECT_FLOAT_EQ(menu->loadingSpeed, 0.01f);
    // At one percent per 0.01 s, half a second gives about 50; the tolerance of 2 absorbs frame
    // rounding.
    run(0.5);
    EXPECT_EQ(world->activeSceneName(), "garage-hub");
    const int shownPercent = std::stoi(menu->loadingText->text);
    EXPECT_NEAR(shownPercent, 50, 2);
    // Now 0.95 s have passed: the indicator is at 94 or more but the menu scene must still be
    // active. The last 0.1 s carries it past 1 s and into the level.
    run(0.45);
    EXPECT_GE(std::stoi(menu->loadingText->text), 94);
    EXPECT_EQ(world->activeSceneName(), "garage-hub");
    run(0.1);
    EXPECT_EQ(world->activeSceneName(), "GamePlay");
    // The run state survives the scene change; the record was saved with it.
    EXPECT_EQ(DataHolder::Instance->CurrentLevel, 3);
}

TEST_F(MenuPanelsTest, OpenWorldStartsAfterTheBannerWaitAndTheInterstitial) {
    openMenu();
    frame();
    click("PlayButton");
    click("Mode0");
    EXPECT_EQ(holder().CurrentModeType, ModeTypes::OpenWorld);
    EXPECT_TRUE(shown(menu->LoadingPanel));
    EXPECT_FLOAT_EQ(menu->PlayDelaySeconds, 1.0f);
    // Still inside the 1 s delay, so the indicator must not have started counting.
    run(0.9);
    EXPECT_EQ(menu->loadingText->text, "0%");
    // This is an upper bound, not an exact time: it has to cover the rest of the delay, the
    // interstitial step and about a second of loading.
    run(3.0);
    EXPECT_EQ(world->activeSceneName(), "GamePlay");
}

TEST_F(MenuPanelsTest, SettingsApplyAndAreKeptAfterARestart) {
    openMenu();
    frame();
    click("SettingsButton");
    slider("MusicSlider")->setValue(0.25f);
    slider("SFXSlider")->setValue(0.5f);
    slider("MasterVolumeSlider")->setValue(0.4f);
    EXPECT_FALSE(shown(menu->VibrationTurnedOn));  // off on a fresh record
    // The button called VibrationOff is the one that turns vibration on: it starts from the off
    // state, and afterwards UseVibration is true and VibrationTurnedOn is active.
    click("VibrationOff");
    click("Quality2");
    // The steering wheel is chosen before the touch screen because the touch screen is already in
    // use on a fresh install. Going straight to Controls1 would not prove that the buttons change
    // anything.
    click("Controls0");
    EXPECT_EQ(eng::VehicleSystem::of(*world).settings.mobileController, eng::MobileController::SteeringWheel);
    click("Controls1");

    // The same checks run before and after the restart. The lambda looks up world, menu and the
    // holder each time it is called, so the second run reads the objects of the new world and not
    // those of the old one.
    auto check = [&](const char* when) {
        SCOPED_TRACE(when);
        EXPECT_FLOAT_EQ(holder().GData.MusicLevel, 0.25f);
        EXPECT_FLOAT_EQ(holder().GData.SFXLevel, 0.5f);
        EXPECT_TRUE(holder().GData.UseVibration);
        EXPECT_TRUE(menu->VibrationTurnedOn->activeSelf());
        EXPECT_FALSE(menu->VibrationTurnedOff->activeSelf());
        // The master volume is kept in the preferences under "MusicPlay", while the music and
        // effects levels live in the saved record. The fallback values here differ from the
        // expected ones, so a key that was never written fails the check.
        EXPECT_FLOAT_EQ(prefs().getFloat("MusicPlay", 1), 0.4f);
        EXPECT_FLOAT_EQ(world->listenerVolume, 0.4f);
        EXPECT_EQ(world->app().qualityLevel, 2);
        EXPECT_EQ(prefs().getInt("QualitySet", -1), 2);
        EXPECT_EQ(prefs().getInt("cnt", -1), 1);
        EXPECT_EQ(eng::VehicleSystem::of(*world).settings.mobileController,
                  eng::MobileController::TouchScreen);
        // Each group must have exactly one highlight lit: index 2 for quality and index 1 for
        // controls.
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(menu->Graphichighlighter[i]->activeSelf(), i == 2) << i;
            EXPECT_EQ(menu->ControlHighlighter[i]->activeSelf(), i == 1) << i;
        }
    };
    check("after the changes");
    EXPECT_FLOAT_EQ(menu->music->volume, 0.4f);

    // The world is built anew on the same data folder, so from here on the values can only come
    // from what was saved.
    restart();
    click("SettingsButton");
    check("after a restart");
    // The saved levels play from the first sound, not only once a slider moves.
    ASSERT_NE(SoundManager::Instance, nullptr);
    EXPECT_FLOAT_EQ(SoundManager::Instance->MusicSource->volume, 0.25f);
    EXPECT_FLOAT_EQ(SoundManager::Instance->SFXSource->volume, 0.5f);
    EXPECT_FLOAT_EQ(slider("MusicSlider")->value(), 0.25f);
    EXPECT_FLOAT_EQ(slider("SFXSlider")->value(), 0.5f);
    EXPECT_FLOAT_EQ(slider("MasterVolumeSlider")->value(), 0.4f);
}

TEST_F(MenuPanelsTest, AFreshInstallHighlightsTheQualityAndControlsInUse) {
    openMenu();
    frame();
    const int quality = world->app().qualityLevel;
    // The highlight is compared with the level the application really uses, so the two cannot
    // drift apart unnoticed.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(menu->Graphichighlighter[i]->activeSelf(), i == quality) << i;
    EXPECT_EQ(quality, 1) << "the gameplay settings start from the same level";
    EXPECT_TRUE(menu->ControlHighlighter[1]->activeSelf());
    EXPECT_EQ(eng::VehicleSystem::of(*world).settings.mobileController, eng::MobileController::TouchScreen);
}

TEST_F(MenuPanelsTest, EveryOpenLevelKeepsItsPlayStrip) {
    openMenu();
    // The count is set before the first frame, so the menu's first update already sees two
    // completed levels.
    holder().GData.UnlockedLevels = 3;  // levels 1 and 2 completed
    frame();
    menu->TurnOffAllPanels(Panels::LevelSelectionPanel);
    // Going one past the unlocked count covers both sides of the border: cards 1 to 3 are open and
    // card 4 is the first locked one.
    for (int n = 1; n <= 4; ++n) {
        eng::GameObject* card = object("Level" + std::to_string(n));
        auto* play = card->transform().find("Play");
        ASSERT_NE(play, nullptr);
        const bool open = n <= 3;
        // A level counts as playable only if its strip is visible and its card can be pressed, so
        // on a locked card it is enough that one of the two is missing.
        EXPECT_EQ(play->gameObject().activeInHierarchy() && card->getComponent<eng::Button>()->interactable,
                  open)
            << "level " << n;
        // Card names count from 1 and the list from 0, so Level4 belongs to entry 3.
        EXPECT_EQ(menu->LevelSelection[n - 1].LevelLock->activeSelf(), !open) << "level " << n;
    }
}

TEST_F(MenuPanelsTest, DriftPadlocksLeaveTheLevelNumbersReadable) {
    openMenu();
    frame();
    menu->TurnOffAllPanels(Panels::ModeSelectionPanel);
    // Anchored rectangles need a concrete screen size to become pixels; all the comparisons below
    // use this one.
    const eng::Vec2 screen{1920, 1080};
    int checked = 0;
    for (int i = 0; i < 10; ++i) {
        eng::GameObject* b = world->find("DriftLevel" + std::to_string(i));
        if (!b) break;
        eng::Text* number = nullptr;
        // The number is taken from the direct children of the button; if several carry a Text, the
        // last one wins. The check of its content below confirms that the right one was found.
        for (auto* c : b->children())
            if (auto* t = c->getComponent<eng::Text>()) number = t;
        ASSERT_NE(number, nullptr);
        ASSERT_EQ(number->text, std::to_string(i + 1));
        // Where the digits are drawn: the middle of the disc, as tall as the type.
        eng::Vec2 mid = b->getComponent<eng::RectTransform>()->screenRect(screen).center();
        // The digits are estimated from the type size. At size 40 the text "10" gets a half width
        // of 40 * 0.32 * 2 = 25.6 and a half height of 14.4 around the middle of the button.
        const float halfW = number->fontSize * 0.32f * static_cast<float>(number->text.size());
        const float halfH = number->fontSize * 0.36f;
        auto* lock = b->transform().find("Lock");
        ASSERT_NE(lock, nullptr);
        // The parts of the padlock are tested one by one, so a failure names the piece that is in
        // the way.
        for (auto* part : lock->gameObject().children()) {
            eng::Rect r = part->getComponent<eng::RectTransform>()->screenRect(screen);
            // Two boxes overlap only if they do so on both axes. The comparisons are strict, so a
            // part that merely touches the edge of the digits is accepted.
            bool covers = r.x < mid.x + halfW && mid.x - halfW < r.x + r.width && r.y < mid.y + halfH &&
                          mid.y - halfH < r.y + r.height;
            EXPECT_FALSE(covers) << part->name << " covers drift level " << i + 1;
        }
        ++checked;
    }
    // The loop stops at the first missing button, so without this check a renamed or absent list
    // would pass with nothing tested.
    EXPECT_GT(checked, 0);
}

TEST_F(MenuPanelsTest, AControlChoiceOutsideTheListChangesNothingButTheHighlight) {
    openMenu();
    frame();
    menu->SetContolles(2);
    // Choice 2 is the last valid one and selects the gyro. Choice 3 must leave both the stored
    // value and the controller at that setting, yet it still clears all highlights.
    menu->SetContolles(3);
    EXPECT_EQ(prefs().getInt("cnt", -1), 2);
    EXPECT_EQ(eng::VehicleSystem::of(*world).settings.mobileController, eng::MobileController::Gyro);
    for (auto& h : menu->ControlHighlighter) EXPECT_FALSE(h->activeSelf());
}

TEST_F(MenuPanelsTest, SixTapsShowTheFrameRateAndSixMoreHideIt) {
    openMenu();
    frame();
    eng::GameObject* fps = DataHolder::Instance->FPSCounter.get();
    ASSERT_NE(fps, nullptr);
    EXPECT_FALSE(fps->activeSelf());
    for (int i = 0; i < 5; ++i) click("GameTitle");
    EXPECT_FALSE(fps->activeSelf());
    click("GameTitle");
    EXPECT_TRUE(fps->activeSelf());
    // The tap count starts again after each switch: taps 7 to 11 change nothing and the twelfth
    // hides the counter.
    for (int i = 0; i < 5; ++i) click("GameTitle");
    EXPECT_TRUE(fps->activeSelf());
    click("GameTitle");
    EXPECT_FALSE(fps->activeSelf());
}

TEST_F(MenuPanelsTest, ProfileNameChangesOnlyWithText) {
    openMenu();
    frame();
    EXPECT_TRUE(shown(menu->ProfilePanel));  // shown until dismissed once
    // Saving with an untouched field keeps the default name but still counts as an answer, which
    // is what stops the popup from returning.
    click("SaveButton");
    EXPECT_EQ(menu->profilerText->text, "Player");
    EXPECT_EQ(prefs().getInt("Profile", 0), 1);

    click("EditProfile");
    object("NameField")->getComponent<eng::InputField>()->typeText("Rita");
    click("SaveButton");
    EXPECT_EQ(menu->profilerText->text, "Rita");
    EXPECT_FALSE(shown(menu->ProfilePanel));

    restart();
    EXPECT_FALSE(shown(menu->ProfilePanel));
}

TEST_F(MenuPanelsTest, LinksOpenTheStorePagesAndThePolicy) {
    openMenu();
    frame();
    click("RateUsButton");
    click("MoreGamesButton");
    click("PrivacyButton");
    const auto& urls = world->app().openedURLs();
    // The addresses are recorded in the order of the taps. The size is asserted first because the
    // lines below index into the list.
    ASSERT_EQ(urls.size(), 3u);
    EXPECT_NE(urls[0].find("/store/apps/details?id=" + world->app().identifier()), std::string::npos);
    EXPECT_NE(urls[1].find("/store/apps/dev?id="), std::string::npos);
    // Searching backwards from position 0 can only match at the very start, so this is a test for
    // the prefix.
    EXPECT_EQ(urls[2].rfind("https://", 0), 0u);
}

TEST_F(MenuPanelsTest, ExitQuitsOnlyAfterConfirming) {
    openMenu();
    frame();
    click("ExitButton");
    EXPECT_TRUE(shown(menu->ExitPanel));
    // Declining must close the question without asking to quit, and leave the menu usable enough
    // for the second round, which confirms.
    click("NoButton");
    EXPECT_FALSE(world->app().quitRequested());
    EXPECT_TRUE(shown(menu->MainMenuPanel));
    click("ExitButton");
    click("YesButton");
    EXPECT_TRUE(world->app().quitRequested());
}

}  // namespace

namespace {

TEST_F(MenuPanelsTest, TheDailyRewardCaptionPulsesUntilItIsTapped) {
    openMenu();
    frame();
    eng::GameObject* button = object("DailyRewardButton");
    ASSERT_NE(button, nullptr);
    eng::Transform* label = button->transform().find("Label");
    ASSERT_NE(label, nullptr);
    eng::GameObject* caption = &label->gameObject();
    auto* pulse = caption->getComponent<eng::ScaleTween>();
    // The pointers are asserted because they are used right away; a failed expectation would let
    // the test run on into a null.
    ASSERT_NE(pulse, nullptr);
    ASSERT_NE(caption->getComponent<stop_clicked>(), nullptr);
    EXPECT_TRUE(pulse->isPlaying());
    click("DailyRewardButton");
    // The tap is given one frame to take effect before the tween is checked.
    frame();
    EXPECT_FALSE(pulse->isPlaying());
}

}  // namespace

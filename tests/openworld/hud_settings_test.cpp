// Settings, objective and result buttons of the real gameplay scene, as a player meets them.
#include "engine/core/application.h"
#include "engine/vehicle/vehicle_settings.h"
#include "game/audio/SoundManager.h"
#include "game/gameplay/MissionManager.h"
#include "game/vehicle/TouchDriveButtons.h"
#include "scenes/driving/DrivingControls.h"
#include "tests/openworld/open_world_fixture.h"

namespace openworld_test {
namespace {

// Takes the gameplay scene through saved levels, control modes, pausing, settings tabs and result
// panels, and checks that the HUD, the stored data and the sound volumes agree. Every test calls
// openWorld or startLevel before it touches hud or gm, because those calls fill in both pointers.
// Taps go to a screen position, so whatever lies on top takes them, while direct calls such as
// Pause or FailCall go past the screen. Once a button has reloaded the scene, the managers have to
// be read again from their Instance pointers.
class HudSettingsTest : public OpenWorldTest {
  protected:
    void getIn() { getInParkedCar(); }
};

TEST_F(HudSettingsTest, SavedLevelsReachTheSpeakersAndSlidersAtTheNextStart) {
    openWorld();
    DataHolder::Instance->GData.MusicLevel = 0;
    DataHolder::Instance->GData.SFXLevel = 0.25f;
    DataHolder::Instance->SaveGame();
    world->prefs().setFloat("MusicPlay", 0.5f);
    // The values written above must outlive this second world. The openWorld call that follows
    // sets only the mode and the tutorial flag, so the levels checked below can come only from
    // what was stored.
    makeWorld(true);
    openWorld();
    SoundManager* sm = SoundManager::Instance;
    ASSERT_NE(sm, nullptr);
    EXPECT_FLOAT_EQ(sm->MusicSource->volume, 0) << "a music level of 0 stays silent after a restart";
    EXPECT_FLOAT_EQ(sm->SFXSource->volume, 0.25f);
    EXPECT_FLOAT_EQ(sm->MasterSFX->volume, 0.25f);
    // The master level lives in the prefs under "MusicPlay", apart from the music and effects
    // levels in GData, and it drives the listener rather than one source.
    EXPECT_FLOAT_EQ(world->listenerVolume, 0.5f);
    EXPECT_FLOAT_EQ(hud->MusicSlider->value(), 0);
    EXPECT_FLOAT_EQ(hud->SFXSlider->value(), 0.25f);
}

TEST_F(HudSettingsTest, AFreshInstallHighlightsTheQualityAndControlsInUse) {
    openWorld();
    const int quality = world->app().qualityLevel;
    // Without these bounds a quality outside the list would match no index, and the loop would
    // pass with every highlighter off.
    ASSERT_GE(quality, 0);
    ASSERT_LT(quality, (int)hud->Graphichighlighter.size());
    for (int i = 0; i < (int)hud->Graphichighlighter.size(); ++i)
        EXPECT_EQ(hud->Graphichighlighter[i]->activeSelf(), i == quality) << i;
    EXPECT_EQ(eng::VehicleSystem::of(*world).settings.mobileController, eng::MobileController::TouchScreen);
    // Index 1 is the arrows mode in the numbering SetContolles takes, the counterpart of the
    // TouchScreen controller checked above.
    EXPECT_TRUE(hud->ControlHighlighter[1]->activeSelf());
}

TEST_F(HudSettingsTest, TheWheelsNitroButtonLeavesWithTheWheel) {
    openWorld();
    hud->SetContolles(0);  // steering wheel
    getIn();
    auto* buttons = world->findObjectOfType<TouchDriveButtons>();
    ASSERT_NE(buttons, nullptr);
    auto controls = scenes::driving::controlsOf(*buttons);
    // The wheel's own nitro button has to be up first, or its absence in the other modes would
    // prove nothing.
    ASSERT_TRUE(controls.nosWheel->gameObject().activeInHierarchy());
    for (int mode : {1, 2}) {  // arrows, tilt
        hud->SetContolles(mode);
        seconds(0.1);
        EXPECT_FALSE(controls.nosWheel->gameObject().activeInHierarchy()) << "mode " << mode;
        EXPECT_TRUE(controls.nos->gameObject().activeInHierarchy()) << "mode " << mode;
    }
}

TEST_F(HudSettingsTest, TheObjectiveFollowsThePlayerInAndOutOfTheCar) {
    openWorld();
    // Kept as a copy, since the label's text changes on getting in and the last check compares the
    // restored wording with this one. The searches are case-sensitive, so the objective must
    // contain "get in" in small letters.
    const std::string onFoot = hud->ObjectiveTxt->text;
    EXPECT_NE(onFoot.find("get in"), std::string::npos) << onFoot;
    getIn();
    const std::string driving = hud->ObjectiveTxt->text;
    EXPECT_EQ(driving.find("get in"), std::string::npos) << driving;
    EXPECT_NE(driving.find("drive"), std::string::npos) << driving;
    tap("GetOutOfCar");
    seconds(0.5);
    ASSERT_TRUE(gm->onFoot());
    EXPECT_EQ(hud->ObjectiveTxt->text, onFoot);
}

TEST_F(HudSettingsTest, PauseAndResumeInFreeRoamingStartNoHiddenClock) {
    openWorld();
    ASSERT_FALSE(hud->GameGoing);
    // Leaves a clock that Resume might wrongly set going little time to spend, so that the fail
    // panel would give it away during the wait below. GameGoing is checked before that wait as
    // well.
    hud->TotalTime = 2;
    tap("Pause");
    ASSERT_TRUE(hud->PausePanel->activeSelf());
    tapIn(hud->PausePanel.get(), "Resume");
    EXPECT_FALSE(hud->PausePanel->activeSelf());
    EXPECT_FALSE(hud->GameGoing);
    seconds(3);
    EXPECT_FALSE(hud->FailPanel->activeSelf()) << "free roaming never fails on a clock";
}

TEST_F(HudSettingsTest, PauseAndResumeInALevelKeepItsClockRunning) {
    startLevel(ModeTypes::CheckPoint, 2);
    seconds(1);
    // The counterpart of the free-roaming test: there the clock was off before the pause and must
    // stay off, here it is on and must come back on.
    ASSERT_TRUE(hud->GameGoing);
    hud->Pause();
    hud->Resume();
    EXPECT_TRUE(hud->GameGoing);
}

TEST_F(HudSettingsTest, NothingPrintsOverThePauseAndResultTitles) {
    startLevel(ModeTypes::CheckPoint, 1);
    seconds(12);  // the level has started, the car has rolled and a first drift was banked
    // The panels are switched on by hand, one at a time, because a level would not normally show
    // all three.
    for (eng::GameObject* panel : {hud->PausePanel.get(), hud->CompletePanel.get(), hud->FailPanel.get()}) {
        panel->setActive(true);
        auto* title = panel->transform().find("Title");
        ASSERT_NE(title, nullptr);
        eng::Rect t = title->gameObject().getComponent<eng::RectTransform>()->screenRect(kScreen);
        for (auto* text : world->findObjectsOfType<eng::Text>()) {
            const eng::GameObject& o = text->gameObject();
            bool inPanel = false, inHud = false;
            // Climbs the parents to sort each text: those under the panel, its title included, are
            // left out, and so are those outside the HUD. What remains could be drawn across the
            // title.
            for (const eng::GameObject* p = &o; p; p = p->parent()) {
                inPanel |= p == panel;
                inHud |= p->name == "GameplayHUD";
            }
            if (!inHud || inPanel || text->text.empty() || !text->isActiveAndEnabled()) continue;
            eng::Rect r = o.getComponent<eng::RectTransform>()->screenRect(kScreen);
            // The comparisons are strict, so rectangles that merely touch do not overlap: with a
            // title ending at x = 1120, a text starting at 1120 fails 1120 < 1120 and passes the
            // test.
            bool over =
                r.x < t.x + t.width && t.x < r.x + r.width && r.y < t.y + t.height && t.y < r.y + r.height;
            EXPECT_FALSE(over) << "\"" << text->text << "\" (" << o.name << ") prints over " << panel->name;
        }
        // Hidden again before the next round, or its texts could be counted as HUD text printed
        // over the next panel's title.
        panel->setActive(false);
    }
}

TEST_F(HudSettingsTest, DrivingSettingsSoundAndMusicTabsSetTheLevels) {
    startLevel(ModeTypes::CheckPoint, 2);
    for (int i = 0; i < 600 && gm->onFoot(); ++i) frame(0.02f);
    ASSERT_FALSE(gm->onFoot());
    seconds(0.5);
    ASSERT_TRUE(hud->GameGoing);
    for (int i = 0; i < 300 && named("LoadingAds"); ++i) frame(0.02f);  // the interstitial's overlay
    tap("DriveSettingsButton");
    ASSERT_NE(named("DriveSettings"), nullptr);
    EXPECT_EQ(world->time().timeScale(), 0) << "the level stands still while the settings are open";
    EXPECT_FALSE(hud->GameGoing);
    tap("SoundTab");
    ASSERT_NE(named("EffectsVolume"), nullptr) << "the sound page is empty";
    EXPECT_EQ(named("MusicVolume"), nullptr) << "one page at a time";
    // Each slider is set while its own tab is open, because the other page's controls are not
    // there to be found.
    named("EffectsVolume")->getComponent<eng::Slider>()->setValue(0.3f);
    tap("MusicTab");
    ASSERT_NE(named("MusicVolume"), nullptr) << "the music page is empty";
    // Master and music get different values to show that they stay separate: the music source must
    // end at 0.2, not at 0.6 * 0.2 = 0.12, because the master level acts on the listener.
    named("MasterVolume")->getComponent<eng::Slider>()->setValue(0.6f);
    named("MusicVolume")->getComponent<eng::Slider>()->setValue(0.2f);
    SoundManager* sm = SoundManager::Instance;
    EXPECT_FLOAT_EQ(DataHolder::Instance->GData.SFXLevel, 0.3f);
    EXPECT_FLOAT_EQ(DataHolder::Instance->GData.MusicLevel, 0.2f);
    EXPECT_FLOAT_EQ(sm->SFXSource->volume, 0.3f);
    EXPECT_FLOAT_EQ(sm->MusicSource->volume, 0.2f);
    EXPECT_FLOAT_EQ(world->listenerVolume, 0.6f);
    EXPECT_FLOAT_EQ(world->prefs().getFloat("MusicPlay", 1), 0.6f);
    EXPECT_FLOAT_EQ(hud->SFXSlider->value(), 0.3f) << "the pause settings show the same level";
    tap("CloseDriveSettings");
    EXPECT_EQ(named("DriveSettings"), nullptr);
    // Closing has to undo both halves of the pause, the time scale of 0 and the stopped level
    // clock.
    EXPECT_EQ(world->time().timeScale(), 1);
    EXPECT_TRUE(hud->GameGoing);
}

TEST_F(HudSettingsTest, ResultButtonsGoWhereTheirLabelsSay) {
    // One row is a finished level, the button pressed on its result panel and the level expected
    // afterwards. Next and Skip add one, so 2 becomes 3 and 3 becomes 4, while Restart keeps the
    // number whether the level was won or lost.
    struct Case {
        ModeTypes mode;
        int level;
        bool complete;
        const char* button;
        int levelAfter;
    } const cases[] = {
        {ModeTypes::CheckPoint, 2, true, "NextButton", 3},
        {ModeTypes::CheckPoint, 2, true, "Restart", 2},
        {ModeTypes::CheckPoint, 3, false, "Restart", 3},
        {ModeTypes::CheckPoint, 3, false, "SkipLevelBtn", 4},
        {ModeTypes::PickDrop, 1, true, "NextButton", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " after level " + std::to_string(c.level));
        makeWorld();
        startLevel(c.mode, c.level);
        seconds(0.5);
        if (c.complete) {
            hud->CompleteCall();
            seconds(0.1);
        } else {
            hud->FailCall();
        }
        // A finished level may ask for a rating first; the player answers it.
        if (auto* rating = named("RatingPanel"); rating && rating->activeInHierarchy()) {
            tap("Star3");
            seconds(3);
        }
        seconds(2);  // the start ad's "Loading Ad..." overlay of this quick level has closed
        int loads = 0;
        // Registered after startLevel, so the first load of the scene is not counted and exactly
        // one reload must follow the tap.
        world->onSceneLoaded([&](const std::string&, int) { ++loads; });
        eng::GameObject* panel = c.complete ? hud->CompletePanel.get() : hud->FailPanel.get();
        auto* target = panel->transform().find(c.button);
        ASSERT_NE(target, nullptr);
        // tapIn only sends a touch to the button's centre, so a cover would take it and the
        // failure would surface much later as a missing reload.
        ASSERT_EQ(reachedAt(target->gameObject()), &target->gameObject()) << "the button is covered";
        tapIn(panel, c.button);
        runGame(8, 0.05f);  // the exit's interstitial overlay holds the clock on the way
        // The reload builds a new HUD manager, and the hud pointer still refers to the one from
        // before the tap.
        UIManager_Pro* after = UIManager_Pro::Instance;
        ASSERT_NE(after, nullptr);
        ASSERT_EQ(loads, 1) << "the gameplay scene reloads";
        EXPECT_EQ(DataHolder::Instance->CurrentModeType, c.mode);
        EXPECT_EQ(DataHolder::Instance->CurrentLevel, c.levelAfter);
        EXPECT_TRUE(after->GameGoing) << "the level's clock runs";
        auto* mm = MissionManager::Instance;
        ASSERT_NE(mm, nullptr);
        // Must stay a reference: the check below compares addresses, and the elements of a copied
        // list would never match currentLevelClass.
        auto& list = c.mode == ModeTypes::PickDrop ? mm->PickDropLevels : mm->CheckPointLevels;
        ASSERT_LT(c.levelAfter, (int)list.size());
        // Level numbers index the list directly, with no shift by one: Next after level 2 must
        // play list[3].
        EXPECT_EQ(mm->currentLevelClass, &list[c.levelAfter]) << "the mission plays that level";
        // Drops the pointer to the replaced HUD, and startLevel sets it again in the next case.
        hud = nullptr;
    }
}

}  // namespace
}  // namespace openworld_test

#pragma once
// The real gameplay scene in the open world, reached only through taps on the screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/input/ui_events.h"
#include "engine/sdk/services.h"
#include "engine/ui/controls.h"
#include "game/core/DataHolder.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/UIManager_Pro.h"
#include "scenes/scene_list.h"
#include "tests/support/fixture.h"

namespace openworld_test {

class OpenWorldTest : public testing_support::WorldTest {
  protected:
    static constexpr eng::Vec2 kScreen{1920, 1080};

    // Opens the open world as a returning player (tutorial done) unless `firstVisit`; with
    // `asSaved` the tutorial flag stays as the save file has it.
    void openWorld(bool firstVisit = false, float fillRate = 0, bool asSaved = false) {
        prepare(fillRate);
        DataHolder::Instance->CurrentModeType = ModeTypes::OpenWorld;
        if (!asSaved) DataHolder::Instance->GData.TutorialCompleted = !firstVisit;
        loadGamePlay();
    }
    // A mission level started as the menu starts it.
    void startLevel(ModeTypes mode, int n) {
        prepare(0);
        DataHolder::Instance->CurrentModeType = mode;
        DataHolder::Instance->CurrentLevel = n;
        DataHolder::Instance->GData.TutorialCompleted = true;
        loadGamePlay();
    }
    // Walks up beside the chosen parked car and taps GET IN, then waits out the overlay that
    // follows getting in.
    void getInParkedCar() {
        eng::GameObject* parked = gm->PlayersCars[gm->CurrentPlayerCarNum].DummyVehicle.get();
        ASSERT_NE(parked, nullptr);
        walkTo(parked->transform().position() + eng::Vec3{2.0f, 0, 0});
        seconds(0.1);
        tap("GetInCar");
        ASSERT_FALSE(gm->onFoot());
        seconds(2.0);
    }
    // The game's services as a test player meets them: no consent form, the given ad fill, the
    // store's review dialog closing by itself; the run-long save holder in place.
    void prepare(float fillRate) {
        scenes::registerAll(*world, sceneSettings);
        auto& s = sdk::Services::of(*world).settings();
        s.consentFormAvailable = false;
        s.fillRate = fillRate;
        s.reviewAnswer = sdk::Answer::Dismiss;
        world->instantiate("DataSaver");
    }
    void loadGamePlay() {
        eng::Input::ensure(*world).setScreenSize(kScreen);
        world->loadSceneNow(world->scenes().indexOf("GamePlay"));
        frame(0.02f);
        gm = GameManager::Instance;
        hud = UIManager_Pro::Instance;
        ASSERT_NE(gm, nullptr);
        ASSERT_NE(hud, nullptr);
    }
    eng::GameObject* named(const std::string& name) { return world->find(name); }
    // The centre of an object's rectangle on the screen.
    eng::Vec2 pointOf(const eng::GameObject& o) {
        auto* rt = o.getComponent<eng::RectTransform>();
        return rt ? rt->screenRect(kScreen).center() : eng::Vec2{};
    }
    // What a finger at the object's centre would press (null when nothing catches it).
    eng::GameObject* reachedAt(const eng::GameObject& o) {
        return eng::UIEventSystem{}.controlAt(*world, pointOf(o), kScreen);
    }
    // A finger tap on the named, visible control; fails the test when it is not pressable.
    void tap(const std::string& name) {
        eng::GameObject* o = world->find(name);
        ASSERT_NE(o, nullptr) << name << " is not on the screen";
        tapAt(pointOf(*o));
    }
    // Taps a button of a panel (several panels have a RESTART or HOME of their own).
    void tapIn(eng::GameObject* panel, const std::string& name) {
        ASSERT_NE(panel, nullptr);
        auto* t = panel->transform().find(name);
        ASSERT_NE(t, nullptr) << name;
        tapAt(pointOf(t->gameObject()));
    }
    void tapAt(eng::Vec2 at) {
        auto& in = eng::Input::ensure(*world);
        in.touchDown(7, at);
        frame(0.02f);
        in.touchUp(7, at);
        frame(0.02f);
    }
    void walkTo(eng::Vec3 p) { gm->CurrentPlayer->transform().setPosition(p); }
    void seconds(double s, float dt = 0.02f) {
        for (double t = 0; t < s; t += dt) frame(dt);
    }

    // --set flags the scenes are built with ("gameplay.night=1").
    std::vector<std::string> sceneSettings;
    GameManager* gm = nullptr;
    UIManager_Pro* hud = nullptr;
};

}  // namespace openworld_test

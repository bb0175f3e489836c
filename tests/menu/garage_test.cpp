// The garage's customisation screen in the real menu scene, reached by taps: categories and
// their camera views, the option strip (pool, recycling, bounds), previews, stored choices,
// unlocking by counted videos, drag-orbiting, and the choice reaching the gameplay scene.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/input/input.h"
#include "engine/input/ui_events.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/render/camera.h"
#include "engine/render/renderers.h"
#include "engine/render/virtual_camera.h"
#include "game/camera/CustomCamera.h"
#include "game/camera/ShowcaseCameras.h"
#include "game/camera/SmallCameras.h"
#include "game/garage/CarCustomization.h"
#include "game/garage/CarParts.h"
#include "game/garage/Catalogs.h"
#include "game/garage/ListManager.h"
#include "game/garage/SmokePreview.h"
#include "game/garage/TargetChanger.h"
#include "tests/menu/menu_fixture.h"

namespace {

using menu_test::MenuTest;

class GarageTest : public MenuTest {
  protected:
    void openGarage() {
        openMenu();
        frame();
        if (world->find("ProfilePanel")) click("SaveButton");  // the first run asks for a name
        click("CustomiseButton");
        frame();
        garage = CarCustomization::instance;
        ASSERT_NE(garage, nullptr);
        ASSERT_TRUE(garage->PlayerCars);
        parts = garage->PlayerCars->getComponent<CarParts>();
        ASSERT_NE(parts, nullptr);
    }
    ListManager& list() { return *ListManager::Instance; }
    // The pooled item that shows `entry` now (null when none does).
    ListItem* item(int entry) {
        for (auto& i : list().listItems)
            if (i && i->gameObject().activeInHierarchy() && i->entry() == entry) return i.get();
        return nullptr;
    }
    void pick(int entry) {
        ListItem* i = item(entry);
        ASSERT_NE(i, nullptr) << "no item shows entry " << entry;
        ASSERT_TRUE(i->btn->isInteractable());
        i->btn->click();
    }
    eng::Color bodyColor() { return parts->CarMat[0]->material(0)->color(); }
    std::string wheelOn(eng::GameObject* anchor) { return anchor->children().front()->name; }

    CarCustomization* garage = nullptr;
    CarParts* parts = nullptr;
};

TEST_F(GarageTest, ACategoryShowsItsStripAndViewAndBackReturnsToTheButtons) {
    openGarage();
    for (const char* name : {"WheelsButton", "RimsButton", "PaintButton", "SpoilerButton",
                             "SpoilerPaintButton", "LightsButton", "SmokeButton", "NeonButton"})
        EXPECT_NE(world->find(name), nullptr) << name;
    EXPECT_TRUE(garage->Cam->gameObject().activeInHierarchy());
    EXPECT_FALSE(world->find("Main Camera"));

    click("PaintButton");
    frame();
    EXPECT_EQ(garage->Selection, 1);
    EXPECT_FALSE(shown(garage->ButtonsParent));
    EXPECT_TRUE(shown(garage->Scroll));
    EXPECT_TRUE(garage->Cam->DragOff);
    EXPECT_TRUE(shown(garage->Cams[1]));
    EXPECT_FALSE(shown(garage->Cams[0]));
    EXPECT_FALSE(shown(list().RimColor));  // the wheel/rim toggle belongs to wheels
    // The garage camera blends to the paint view.
    run(1.5);
    auto* brain = world->findObjectOfType<eng::CameraBrain>();
    ASSERT_NE(brain, nullptr);
    EXPECT_EQ(&brain->liveCamera()->gameObject(), garage->Cams[1].get());
    EXPECT_LT((brain->transform().position() - garage->Cams[1]->transform().position()).length(), 0.05f);

    click("BackButton");
    frame();
    EXPECT_TRUE(shown(garage->ButtonsParent));
    EXPECT_FALSE(shown(garage->Scroll));
    EXPECT_FALSE(garage->Cam->DragOff);
    for (auto& c : garage->Cams) EXPECT_FALSE(shown(c));
    click("BackButton");  // from the categories back to the main menu
    frame();
    EXPECT_TRUE(shown(menu->MainMenuPanel));
    EXPECT_TRUE(world->find("Main Camera"));
}

TEST_F(GarageTest, PickingAColourPreviewsAndStoresItAndBackKeepsIt) {
    openGarage();
    click("PaintButton");
    frame();
    const auto& colours = ColorChange::Instance()->Colors;
    pick(1);
    EXPECT_EQ(bodyColor(), colours[1].color);
    EXPECT_EQ(parts->SaveData.CurrentColorIndex, 1);
    EXPECT_TRUE(std::filesystem::exists(parts->carDataPath()));
    EXPECT_FALSE(shown(list().Buybtn));

    // A locked colour is shown on the car but not kept.
    ASSERT_FALSE(colours[2].Unlocked);
    pick(2);
    EXPECT_EQ(bodyColor(), colours[2].color);
    EXPECT_EQ(parts->SaveData.CurrentColorIndex, 1);
    EXPECT_TRUE(shown(list().Buybtn));

    // Trail-light and spoiler-colour choices are kept too (the drivable car shows them).
    click("BackButton");
    click("LightsButton");
    pick(1);
    EXPECT_EQ(parts->SaveData.TrailLightIndex, 1);
}

TEST_F(GarageTest, ALockedWheelUnlocksOnTheThirdVideoAndIsThenKept) {
    openGarage();
    click("WheelsButton");
    frame();
    ASSERT_EQ(catalogs::totalVideos(CustomKind::Wheels, 3), 3);
    pick(3);
    EXPECT_EQ(wheelOn(parts->FL.get()), "Wheel3");  // previewed at once
    EXPECT_EQ(parts->SaveData.CurrentTyerIndex, 0);
    EXPECT_TRUE(item(3)->lockImage->activeSelf());
    EXPECT_EQ(list().Count->text, "Watch Video Ads to Unclock0/3");
    for (int watched = 1; watched <= 3; ++watched) {
        click("WatchVideoButton");
        EXPECT_FALSE(catalogs::unlocked(CustomKind::Wheels, 3) && watched < 3);
        ads->grant();
        if (watched < 3) {
            EXPECT_EQ(list().Count->text, "Watch Video Ads to Unclock" + std::to_string(watched) + "/3");
        }
    }
    EXPECT_TRUE(catalogs::unlocked(CustomKind::Wheels, 3));
    EXPECT_FALSE(shown(list().Buybtn));
    EXPECT_FALSE(item(3)->lockImage->activeSelf());
    EXPECT_EQ(parts->SaveData.CurrentTyerIndex, 3);

    // A locked wheel previewed, then back: the stored wheel comes back.
    pick(5);
    EXPECT_EQ(wheelOn(parts->FL.get()), "Wheel5");
    click("BackButton");
    EXPECT_EQ(wheelOn(parts->FL.get()), "Wheel3");
    // Rim colours reach the new wheels' rims.
    click("RimsButton");
    EXPECT_EQ(garage->Selection, 3);
    pick(1);
    ASSERT_FALSE(parts->Wheelmat.empty());
    EXPECT_EQ(parts->Wheelmat[0]->color(), ChangeRimColor::Instance()->RimsColor[1].color);
    click("RimToggleButton");
    EXPECT_EQ(garage->Selection, 0);
    click("RimToggleButton");
    EXPECT_EQ(garage->Selection, 3);

    // A restart keeps the unlock and the choices.
    restart();
    EXPECT_TRUE(catalogs::unlocked(CustomKind::Wheels, 3));
    if (world->find("ProfilePanel")) click("SaveButton");
    click("CustomiseButton");
    run(0.3);
    CarParts* again = CarCustomization::instance->PlayerCars->getComponent<CarParts>();
    EXPECT_EQ(wheelOn(again->FL.get()), "Wheel3");
    EXPECT_EQ(again->Wheelmat[0]->color(), ChangeRimColor::Instance()->RimsColor[1].color);
}

// The pool: as many items as fit the window plus one, capped by the catalog; every item shows
// its own entry wherever the strip is scrolled, up to both ends.
TEST_F(GarageTest, TheStripRecyclesItsItemsAndStopsAtBothEnds) {
    openGarage();
    click("PaintButton");
    frame();
    const int entries = catalogs::count(CustomKind::BodyColor);
    ASSERT_EQ(entries, 10);
    struct Case {
        float window;
        int items;
    } cases[] = {{800, 5}, {1240, 8}, {3000, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        list().Mask->sizeDelta.x = c.window;
        garage->Scroll->setActive(false);
        garage->Scroll->setActive(true);
        frame();
        EXPECT_EQ(list().numItems, c.items);
        auto* view = list().Mask->gameObject().getComponent<eng::ScrollRect>();
        for (float pos : {0.0f, 0.37f, 1.0f, 0.0f}) {
            view->setNormalizedPosition({pos, 0});
            std::vector<int> seen;
            for (auto& i : list().listItems) {
                ASSERT_TRUE(i);
                EXPECT_GE(i->entry(), 0);
                EXPECT_LT(i->entry(), entries);
                EXPECT_EQ(i->btn->gameObject().name, std::to_string(i->entry()));
                seen.push_back(i->entry());
            }
            std::sort(seen.begin(), seen.end());
            EXPECT_EQ(std::adjacent_find(seen.begin(), seen.end()), seen.end()) << "an entry shown twice";
            if (pos == 1.0f) {
                EXPECT_EQ(seen.back(), entries - 1);
            }
            if (pos == 0.0f) {
                EXPECT_EQ(seen.front(), 0);
            }
        }
    }
}

TEST_F(GarageTest, DraggingOrbitsTheCarExceptInACloseUp) {
    openGarage();
    auto& in = eng::Input::ensure(*world);
    in.setScreenSize({1920, 1080});
    const float before = garage->Cam->orbitX;
    auto drag = [&] {
        in.touchDown(5, {900, 600});
        frame();
        for (int i = 1; i <= 5; ++i) {
            in.touchMove(5, {900 + 40.0f * i, 600});
            frame();
        }
        in.touchUp(5, {1100, 600});
        frame();
    };
    {
        auto* hit = in.events().controlAt(*world, {900, 600}, in.screenSize());
        ASSERT_NE(hit, nullptr);
        EXPECT_EQ(hit->name, "OrbitDragArea");
    }
    drag();
    EXPECT_NEAR(garage->Cam->orbitX - before, 200 * 50 / 1000.0f, 0.5f);
    click("SpoilerButton");
    const float inCloseUp = garage->Cam->orbitX;
    drag();
    EXPECT_EQ(garage->Cam->orbitX, inCloseUp);
}

// End to end: a colour picked in the garage is the colour of the parked car and of the car
// driven in the open world.
TEST_F(GarageTest, TheChosenColourIsTheColourOfTheCarInTheGameplayScene) {
    openGarage();
    click("PaintButton");
    pick(1);
    const eng::Color chosen = ColorChange::Instance()->Colors[1].color;
    click("BackButton");
    click("BackButton");
    DataHolder::Instance->CurrentModeType = ModeTypes::OpenWorld;
    world->loadSceneNow(world->scenes().indexOf("GamePlay"));
    run(0.5);
    const int car = DataHolder::Instance->SelectedPlayerCar;
    int checked = 0;
    for (auto* p : world->findObjectsOfType<CarParts>(true)) {
        if (p->CarNumber != car) continue;
        // Inactive cars take their look when they are next shown.
        if (!p->gameObject().activeInHierarchy()) {
            p->gameObject().setActive(true);
            run(0.3);
        }
        EXPECT_EQ(p->CarMat[0]->material(0)->color(), chosen) << p->gameObject().name;
        ++checked;
    }
    EXPECT_GE(checked, 2);  // the parked and the drivable car
    // The chase camera keeps itself in front of walls.
    eng::GameObject* chase = world->find("PlayerCarCam");
    if (!chase)
        for (auto* o : world->findObjectsOfType<MyVCamCollider>(true)) chase = &o->gameObject();
    ASSERT_NE(chase, nullptr);
    EXPECT_NE(chase->getComponent<MyVCamCollider>(), nullptr);
}

}  // namespace

namespace {

// The menu's showcase turns when dragged; the driver selection has its own turning view.
TEST_F(GarageTest, TheMenuAndDriverViewsTurnWhenDragged) {
    openMenu();
    frame();
    if (world->find("ProfilePanel")) click("SaveButton");
    auto& in = eng::Input::ensure(*world);
    auto* orbit = world->find("Main Camera")->getComponent<TouchCameraOrbit>();
    ASSERT_NE(orbit, nullptr);
    const float yaw = orbit->x;
    in.touchDown(6, {900, 700});
    frame();
    in.touchMove(6, {1000, 700});
    frame();
    in.touchUp(6, {1000, 700});
    frame();
    EXPECT_GT(orbit->x, yaw);

    // A finger sliding a control works the control and leaves the view where it is: the main
    // menu's zoom slider and the settings' music slider.
    auto slide = [&](eng::GameObject* control, float fromX, float toX) {
        const eng::Rect r = control->getComponent<eng::RectTransform>()->screenRect(in.screenSize());
        auto at = [&](float u, float v) { return eng::Vec2{r.x + r.width * u, r.y + r.height * v}; };
        in.touchDown(6, at(fromX, 0.5f));
        frame();
        for (int i = 1; i <= 6; ++i) {
            in.touchMove(6, at(fromX + (toX - fromX) * (float)i / 6, 0.5f + 0.05f * (float)i));
            frame();
        }
        in.touchUp(6, at(toX, 0.8f));
        frame();
    };
    // The first run's daily reward card covers the main menu: closed first.
    if (eng::GameObject* daily = world->find("DailyRewardPanel"))
        if (eng::Transform* win = daily->transform().find("Window"))
            if (eng::Transform* close = win->find("BackButton"))
                close->gameObject().getComponent<eng::Button>()->click();
    frame();
    struct Case {
        const char* panelButton;  // opens the slider's panel (none: on the main menu)
        const char* slider;
    } cases[] = {{nullptr, "ZoomSlider"}, {"SettingsButton", "MusicSlider"}};
    for (const Case& k : cases) {
        if (k.panelButton) click(k.panelButton);
        frame();
        eng::GameObject* slider = object(k.slider);
        ASSERT_NE(slider, nullptr);
        const float turned = orbit->x, pitch = orbit->y;
        const float value = slider->getComponent<eng::Slider>()->value();
        slide(slider, 0.2f, 0.8f);
        EXPECT_NE(slider->getComponent<eng::Slider>()->value(), value) << k.slider;
        EXPECT_FLOAT_EQ(orbit->x, turned) << k.slider;
        EXPECT_FLOAT_EQ(orbit->y, pitch) << k.slider;
        if (k.panelButton) click("CloseButton");
        frame();
    }

    click("DriversButton");
    frame();
    EXPECT_FALSE(world->find("Main Camera"));
    eng::GameObject* driverCam = world->find("DriverCamera");
    ASSERT_NE(driverCam, nullptr);
    auto* turn = driverCam->getComponent<PlayerRotate>();
    const float before = turn->rotationYAxis;
    for (int i = 0; i < 5; ++i) {
        in.touchDown(6, {1000, 600});
        frame();
        in.touchMove(6, {700, 600});
        frame();
        in.touchUp(6, {700, 600});
        frame();
    }
    run(0.5);
    EXPECT_NE(turn->rotationYAxis, before);
    // A slide that starts on the paging button pages and does not turn the driver view.
    turn->velocityX = turn->velocityY = 0;  // the earlier turns die away first
    const float paged = turn->rotationYAxis;
    eng::GameObject* next = nullptr;
    for (auto* b : world->findObjectsOfType<eng::Button>())
        if (b->gameObject().name == "NextButton" && b->gameObject().activeInHierarchy())
            next = &b->gameObject();
    ASSERT_NE(next, nullptr);
    slide(next, 0.5f, -3.0f);
    run(0.5);
    EXPECT_FLOAT_EQ(turn->rotationYAxis, paged);
    click("BackButton");
    frame();
    EXPECT_TRUE(world->find("Main Camera"));
    EXPECT_FALSE(world->find("DriverCamera"));
}

}  // namespace

namespace {

// CUSTOMISE opens on the intro gliding down to the orbit; left alone, the orbit camera hands
// over to the slow showcase push-in; a finger gives the orbit back.
TEST_F(GarageTest, TheIntroGlidesToTheOrbitAndAnIdleShowcaseEndsAtATouch) {
    openGarage();
    eng::GameObject* intro = world->find("GarageIntroCamera");
    ASSERT_NE(intro, nullptr);
    CustomCamera* orbit = garage->Cam.get();
    ASSERT_NE(orbit, nullptr);
    eng::GameObject* eye = &orbit->thisCam->gameObject();
    EXPECT_TRUE(intro->activeInHierarchy());
    EXPECT_FALSE(orbit->thisCam->enabled());
    const float startGap = (intro->transform().position() - eye->transform().position()).length();
    run(2.0);
    EXPECT_LT((intro->transform().position() - eye->transform().position()).length(), startGap * 0.5f);
    run(3.5);
    EXPECT_FALSE(intro->activeInHierarchy());
    EXPECT_TRUE(orbit->thisCam->enabled());
    EXPECT_TRUE(orbit->enabled());

    const eng::Vec3 car = garage->PlayerCars->transform().position();
    const float orbitGap = (eye->transform().position() - car).length();
    run(14.0);
    auto* drift = eye->getComponent<CameraRotation>();
    EXPECT_FALSE(orbit->enabled());
    EXPECT_TRUE(drift->enabled());
    EXPECT_LT((eye->transform().position() - car).length(), orbitGap - 0.5f);

    auto& in = eng::Input::ensure(*world);
    in.touchDown(5, {900, 700});
    frame();
    in.touchUp(5, {900, 700});
    frame();
    EXPECT_TRUE(orbit->enabled());
    EXPECT_FALSE(drift->enabled());
    run(1.0);
    EXPECT_NEAR((eye->transform().position() - car).length(), orbitGap, 0.5f);
}

}  // namespace

namespace {

// Choosing a tyre-smoke colour puffs smoke of that colour from the showcase car's rear tyres at
// once, seen from the smoke view; at LOW graphics no particles run and the screen says why.
TEST_F(GarageTest, ASmokeColourPuffsFromTheRearTyresInThatColour) {
    openGarage();
    auto* puff = garage->PlayerCars->getComponent<SmokePreview>();
    ASSERT_NE(puff, nullptr);
    click("SmokeButton");
    frame();
    EXPECT_EQ(garage->Selection, 5);
    EXPECT_FALSE(world->find("SmokeOffHint"));
    const eng::Color chosen = ChangeSmoke::Instance()->Colors[2].color;
    pick(2);
    EXPECT_TRUE(puff->playing());
    run(0.5);
    int puffs = 0;
    for (auto& e : puff->emitters) {
        ASSERT_TRUE(e);
        EXPECT_TRUE(e->emitting);
        ASSERT_FALSE(e->particles().empty());
        const eng::Color c = e->particles().front().color;
        EXPECT_NEAR(c.r, chosen.r, 1e-4f);
        EXPECT_NEAR(c.g, chosen.g, 1e-4f);
        EXPECT_NEAR(c.b, chosen.b, 1e-4f);
        // Behind the rear axle, low at the tyres.
        const eng::Vec3 local =
            garage->PlayerCars->transform().inverseTransformPoint(e->transform().position());
        EXPECT_LT(local.z, 0);
        EXPECT_LT(local.y, 0.5f);
        ++puffs;
    }
    EXPECT_EQ(puffs, 2);
    // The smoke view frames the rear of the car: the emitters are in front of the camera.
    auto* brain = world->findObjectOfType<eng::CameraBrain>();
    ASSERT_NE(brain, nullptr);
    run(1.0);
    EXPECT_EQ(&brain->liveCamera()->gameObject(), garage->Cams[5].get());
    const eng::Transform& eye = brain->transform();
    for (auto& e : puff->emitters)
        EXPECT_GT(eng::dot(e->transform().position() - eye.position(), eye.forward()), 1.0f);
    // A short puff: it stops by itself.
    run(1.5);
    EXPECT_FALSE(puff->playing());
    for (auto& e : puff->emitters) EXPECT_FALSE(e->emitting);

    // LOW graphics: nothing is emitted and the hint tells why.
    click("BackButton");
    click("BackButton");
    click("SettingsButton");
    click("Quality0");
    click("CloseButton");
    click("CustomiseButton");
    click("SmokeButton");
    frame();
    EXPECT_TRUE(world->find("SmokeOffHint"));
    pick(1);
    run(0.5);
    for (auto& e : puff->emitters) EXPECT_TRUE(e->particles().empty());
}

}  // namespace

namespace {

eng::Color lampColour(CarParts& p) {
    return p.LightColor ? p.LightColor->material(static_cast<size_t>(p.num))->color() : eng::Color{};
}

// The chosen trail-light colour lights the showcase car's rear lamps at once, and the parked
// and the drivable car of the gameplay scene show it too.
TEST_F(GarageTest, TheChosenTrailLightColourReachesTheRearLampsOfEveryCopyOfTheCar) {
    openGarage();
    click("LightsButton");
    frame();
    const auto& lights = TrailLightColor::Instance()->TrailLightCl;
    ASSERT_TRUE(lights[1].Unlocked);
    pick(1);
    ASSERT_TRUE(parts->LightColor);
    EXPECT_EQ(parts->LightColor->mesh->vertices.size(), 2 * eng::Mesh::box()->vertices.size());  // both lamps
    EXPECT_EQ(lampColour(*parts), lights[1].color);
    // The showcase lamps glow in the new colour, not in the red they were made with.
    const eng::Color glow = parts->LightColor->material(0)->emission();
    EXPECT_GT(glow.r, 0.5f);
    EXPECT_FLOAT_EQ(glow.g, glow.r);
    EXPECT_FLOAT_EQ(glow.b, glow.r);
    click("BackButton");
    click("BackButton");
    DataHolder::Instance->CurrentModeType = ModeTypes::OpenWorld;
    world->loadSceneNow(world->scenes().indexOf("GamePlay"));
    run(0.5);
    int checked = 0;
    for (auto* p : world->findObjectsOfType<CarParts>(true)) {
        if (p->CarNumber != DataHolder::Instance->SelectedPlayerCar) continue;
        if (!p->gameObject().activeInHierarchy()) {
            p->gameObject().setActive(true);
            run(0.3);
        }
        EXPECT_EQ(lampColour(*p), lights[1].color) << p->gameObject().name;
        ++checked;
    }
    EXPECT_GE(checked, 2);
}

}  // namespace

namespace {

// The part views: each button walks the garage's dolly camera round the car (never through
// it) to the part and turns it there; WHOLE CAR turns back to the car and, 2 s later, hands
// back to the orbit camera; a category's view takes over from a part view.
TEST_F(GarageTest, ThePartViewsWalkTheCameraRoundTheCarToEachPart) {
    openGarage();
    run(5.5);  // the intro is over
    auto* brain = world->findObjectOfType<eng::CameraBrain>();
    eng::GameObject* dolly = world->find("GarageDetailCamera");
    ASSERT_TRUE(brain && dolly);
    auto* changer = dolly->getComponent<TargetChanger>();
    auto* follow = dolly->getComponent<SmoothFollow>();
    auto* mover = dolly->getComponent<CameraMover>();
    auto* view = dolly->getComponent<eng::VirtualCamera>();
    ASSERT_TRUE(changer && follow && mover && view);
    eng::GameObject* car = garage->PlayerCars.get();
    eng::Transform& body = *car->transform().find("Body");
    const eng::Transform& eye = brain->transform();

    struct Case {
        const char* button;
        const char* part;
    } cases[] = {{"LookTyreButton", "LookTyre"},
                 {"LookPlateButton", "LookPlate"},
                 {"LookHeadlightButton", "LookHeadlight"},
                 {"LookSpoilerButton", "LookSpoiler"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.part);
        eng::GameObject* part =
            car->transform().find(c.part) ? &car->transform().find(c.part)->gameObject() : nullptr;
        ASSERT_NE(part, nullptr);
        ASSERT_NE(part->getComponent<TargetValues>(), nullptr);
        click(c.button);
        frame();
        EXPECT_TRUE(follow->enabled());
        EXPECT_FALSE(mover->enabled());
        EXPECT_EQ(follow->newTarget.get(), part);
        EXPECT_TRUE(garage->Cam->DragOff);
        for (int i = 0; i < 500; ++i) {  // 5 s
            frame();
            const eng::Vec3 in = body.inverseTransformPoint(dolly->transform().position());
            ASSERT_FALSE(std::abs(in.x) < 0.5f && std::abs(in.z) < 0.5f) << "the camera went through the car";
        }
        EXPECT_EQ(brain->liveCamera(), view);
        const eng::Vec3 to = part->getComponent<TargetValues>()->tempPos - eye.position();
        EXPECT_GT(eng::dot(to.normalized(), eye.forward()), std::cos(4 * 3.14159f / 180))
            << "not looking at it";
        EXPECT_LT(to.length(), 4.0f);
    }

    click("LookCarButton");
    run(1.5);
    EXPECT_TRUE(follow->enabled()) << "the follow camera holds for 2 s";
    EXPECT_EQ(follow->newTarget.get(), &car->transform().find("LookCar")->gameObject());
    run(0.7);
    EXPECT_FALSE(follow->enabled());
    EXPECT_TRUE(mover->enabled());
    run(1.0);
    EXPECT_EQ(brain->liveCamera(), nullptr) << "the orbit camera has the view again";
    EXPECT_FALSE(garage->Cam->DragOff);

    // The row belongs to the category screen; a category's view ends a part view.
    click("LookTyreButton");
    frame();
    click("PaintButton");
    frame();
    EXPECT_FALSE(world->find("PartViewButtons"));
    EXPECT_FALSE(follow->enabled());
    run(1.0);
    EXPECT_EQ(&brain->liveCamera()->gameObject(), garage->Cams[1].get());
    click("BackButton");
    frame();
    EXPECT_TRUE(world->find("PartViewButtons"));
    EXPECT_FALSE(garage->Cam->DragOff);
}

}  // namespace

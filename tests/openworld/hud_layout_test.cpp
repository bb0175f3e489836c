// The gameplay HUD as a thumb meets it: no two active controls on top of each other (nor on the
// minimap or the objective line) on the usual phone shapes, in every control mode, walking and
// driving; every drawn button says what it does; the drawn wheel turns with the finger.
#include <cctype>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "game/gameplay/MiniMapViewport.h"
#include "game/vehicle/SteeringWheelPicture.h"
#include "game/vehicle/TouchDriveButtons.h"
#include "game/vehicle/TouchSteering.h"
#include "scenes/driving/DrivingControls.h"
#include "tests/openworld/open_world_fixture.h"

namespace openworld_test {
namespace {

const eng::Vec2 kScreens[] = {{1920, 1080}, {2340, 1080}, {1440, 1080}};  // 16:9, 19.5:9, 4:3

bool isControl(const eng::GameObject& o) {
    if (auto* s = o.getComponent<eng::Selectable>()) return s->isInteractable();
    for (auto& c : o.components())
        if (dynamic_cast<eng::PointerHandler*>(c.get())) return true;
    return false;
}

bool underHud(const eng::GameObject* o, const eng::GameObject** topControl) {
    *topControl = nullptr;
    for (const eng::GameObject* p = o; p; p = p->parent()) {
        if (p->name == "GameplayHUD") return true;
        if (p != o && isControl(*p)) *topControl = p;
    }
    return false;
}

class HudLayoutTest : public OpenWorldTest {
  protected:
    // Every active control of the HUD (nested parts count as their control), the minimap
    // frame and the objective line, with their rectangles on a screen of this size.
    std::vector<std::pair<std::string, eng::Rect>> layout(eng::Vec2 screen) {
        std::vector<std::pair<std::string, eng::Rect>> out;
        // The tutorial's hints lie on the HUD while it is played: none may cover a control.
        for (const char* hint : {"TutorialPanel", "DriveHint", "GetInArrow"})
            if (auto* o = world->find(hint); o && o->activeInHierarchy())
                out.emplace_back(hint, o->getComponent<eng::RectTransform>()->screenRect(screen));
        for (auto* rt : world->findObjectsOfType<eng::RectTransform>()) {
            const eng::GameObject& o = rt->gameObject();
            const eng::GameObject* outer = nullptr;
            if (!o.activeInHierarchy() || !underHud(&o, &outer) || outer) continue;
            if (isControl(o) || o.name == "MiniMapFrame" || o.name == "ObjectiveTxt")
                out.emplace_back(o.name, rt->screenRect(screen));
        }
        return out;
    }
    void expectClear(const std::string& state) {
        for (eng::Vec2 screen : kScreens) {
            eng::Input::ensure(*world).setScreenSize(screen);
            seconds(0.04);
            auto items = layout(screen);
            SCOPED_TRACE(state + " at " + std::to_string((int)screen.x) + "x" +
                         std::to_string((int)screen.y));
            for (size_t i = 0; i < items.size(); ++i) {
                const eng::Rect& a = items[i].second;
                EXPECT_TRUE(a.x >= -0.5f && a.y >= -0.5f && a.x + a.width <= screen.x + 0.5f &&
                            a.y + a.height <= screen.y + 0.5f)
                    << items[i].first << " leaves the screen";
                for (size_t j = i + 1; j < items.size(); ++j) {
                    const eng::Rect& b = items[j].second;
                    bool overlap = a.x < b.x + b.width - 0.5f && b.x < a.x + a.width - 0.5f &&
                                   a.y < b.y + b.height - 0.5f && b.y < a.y + a.height - 0.5f;
                    EXPECT_FALSE(overlap) << items[i].first << " overlaps " << items[j].first;
                }
            }
        }
        eng::Input::ensure(*world).setScreenSize(kScreen);
        seconds(0.04);
    }
    void getIn() { getInParkedCar(); }
};

TEST_F(HudLayoutTest, NoActiveControlOverlapsAnotherOrTheMinimapAtThreeAspects) {
    openWorld();
    expectClear("on foot");
    getIn();
    for (int mode : {0, 1, 2}) {  // wheel, arrows, tilt as the settings number them
        hud->SetContolles(mode);
        seconds(0.1);  // the nitro controls follow the car a frame later
        expectClear("driving in control mode " + std::to_string(mode));
    }
    // Beside a parked car the swap button joins get out and the ramp.
    hud->swapbtn->setActive(true);
    expectClear("driving beside a parked car");
}

// The first visit's tutorial, step by step as a new player meets it: its hints never cover a
// control, and the map is not drawn while the HUD (its frame) is hidden behind the welcome.
TEST_F(HudLayoutTest, TutorialHintsLeaveTheControlsAndTheMinimapClear) {
    openWorld(true);
    eng::Camera* cam = hud->MiniMap->camera.get();
    ASSERT_NE(cam, nullptr);
    EXPECT_FALSE(cam->isActiveAndEnabled()) << "the map draws unframed beside the welcome card";
    tap("TutorialStart");
    seconds(0.1);
    EXPECT_TRUE(cam->isActiveAndEnabled());
    ASSERT_TRUE(world->find("WalkHint"));
    expectClear("walking to the tutorial's circle");
    EXPECT_FALSE(world->find("SpotlightDim")) << "the dimming belongs to the GET IN step only";
    eng::GameObject* trigger = world->find("TutorialTrigger");
    ASSERT_NE(trigger, nullptr);
    walkTo(trigger->transform().position());
    seconds(0.2);
    ASSERT_TRUE(world->find("GetInHint"));
    expectClear("told to get in");
    // The screen dims except a hole over GET IN, which still takes the tap.
    eng::GameObject* spot = world->find("GetInSpotlight");
    ASSERT_NE(spot, nullptr);
    EXPECT_TRUE(world->find("SpotlightDim"));
    eng::GameObject* getIn = &hud->GetInCar->gameObject();
    EXPECT_EQ(reachedAt(*getIn), getIn);
    auto holeAround = [&] {
        eng::Rect hole = spot->getComponent<eng::RectTransform>()->screenRect(kScreen);
        eng::Rect button = getIn->getComponent<eng::RectTransform>()->screenRect(kScreen);
        return hole.x < button.x && hole.y < button.y && hole.x + hole.width > button.x + button.width &&
               hole.y + hole.height > button.y + button.height && hole.width < button.width + 80;
    };
    EXPECT_TRUE(holeAround());
    getIn->getComponent<eng::RectTransform>()->anchoredPosition.y -= 60;  // the hole follows it
    seconds(0.04);
    EXPECT_TRUE(holeAround());
    getIn->getComponent<eng::RectTransform>()->anchoredPosition.y += 60;
    seconds(0.04);
    tap("GetInCar");
    ASSERT_FALSE(gm->onFoot());
    seconds(2.0);
    ASSERT_TRUE(world->find("DriveHint"));
    expectClear("driving to the tutorial's gate");
    EXPECT_FALSE(world->find("GetInSpotlight")) << "nothing dims the driving controls";
}

TEST_F(HudLayoutTest, TheMinimapDrawsInsideItsFrame) {
    openWorld();
    auto* frame = named("MiniMapFrame");
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(hud->MiniMap);
    eng::Camera* cam = hud->MiniMap->camera.get();
    ASSERT_NE(cam, nullptr);
    for (eng::Vec2 screen : kScreens) {
        eng::Input::ensure(*world).setScreenSize(screen);
        seconds(0.04);
        eng::Rect shown = cam->pixelRect(screen);
        eng::Rect box = frame->getComponent<eng::RectTransform>()->screenRect(screen);
        EXPECT_TRUE(box.contains(shown.center()));
        EXPECT_LE(shown.width, box.width);
        EXPECT_GT(shown.width, box.width * 0.9f);
        EXPECT_NEAR(shown.width, shown.height, 1.0f);  // a square map on every screen
    }
}

TEST_F(HudLayoutTest, EveryDrawnButtonSaysWhatItDoes) {
    openWorld();
    auto check = [&](const std::string& state) {
        for (auto* b : world->findObjectsOfType<eng::Button>()) {
            const eng::GameObject& o = b->gameObject();
            const eng::GameObject* outer = nullptr;
            if (!o.activeInHierarchy() || !underHud(&o, &outer)) continue;
            auto* img = o.getComponent<eng::Image>();
            if (img && img->color.a < 0.05f) continue;  // draws nothing itself
            bool labelled = false;
            int pictures = 0;
            std::vector<const eng::GameObject*> todo{&o};
            while (!todo.empty()) {
                const eng::GameObject* p = todo.back();
                todo.pop_back();
                if (auto* t = p->getComponent<eng::Text>(); t && t->isActiveAndEnabled() && !t->text.empty())
                    labelled = true;
                if (p != &o && p->activeSelf() && p->getComponent<eng::Image>()) ++pictures;
                for (auto* c : p->children()) todo.push_back(c);
            }
            EXPECT_TRUE(labelled || pictures >= 2) << o.name << " is a blank button " << state;
        }
    };
    check("on foot");
    getIn();
    check("driving");
}

// A caption the player can see says something: a bare "-", "..." or a designer's "New Text" in
// the HUD reads as a glitch. Symbols drawn as icons (non-ASCII glyphs such as the pause bars)
// count as saying something.
bool barePlaceholder(const std::string& text) {
    for (const char* stub : {"New Text", "Text", "Label", "Placeholder", "TODO"})
        if (text == stub) return true;
    for (unsigned char c : text)
        if (std::isalnum(c) || c >= 0x80) return false;
    return true;
}

// A separator such as the checkpoint counter's "/" stands between numbers drawn beside it.
bool besideANumber(const eng::GameObject& o) {
    if (!o.parent()) return false;
    for (const eng::GameObject* sibling : o.parent()->children()) {
        auto* t = sibling->getComponent<eng::Text>();
        if (sibling == &o || !t || !t->isActiveAndEnabled()) continue;
        for (unsigned char c : t->text)
            if (std::isdigit(c)) return true;
    }
    return false;
}

TEST_F(HudLayoutTest, NoVisibleCaptionIsABarePlaceholder) {
    auto check = [&](const std::string& state) {
        int seen = 0;
        for (auto* t : world->findObjectsOfType<eng::Text>()) {
            const eng::GameObject* outer = nullptr;
            if (!t->isActiveAndEnabled() || t->text.empty() || t->color.a < 0.05f ||
                !underHud(&t->gameObject(), &outer))
                continue;
            ++seen;
            if ((t->text == "/" || t->text == ":") && besideANumber(t->gameObject())) continue;
            EXPECT_FALSE(barePlaceholder(t->text))
                << t->gameObject().name << " shows \"" << t->text << "\" " << state;
        }
        EXPECT_GT(seen, 5) << state;
    };
    for (auto [mode, level] : {std::pair{ModeTypes::OpenWorld, 0}, std::pair{ModeTypes::CheckPoint, 2}}) {
        makeWorld();
        if (mode == ModeTypes::OpenWorld) {
            openWorld();
            check("on foot in the open world");
            getIn();
            check("driving in the open world");
        } else {
            startLevel(mode, level);
            for (int i = 0; i < 600 && gm->onFoot(); ++i) frame(0.02f);
            seconds(2.5);
            check("driving a checkpoint level");
        }
    }
}

TEST_F(HudLayoutTest, TheDrawnWheelTurnsWithTheFinger) {
    openWorld();
    hud->SetContolles(0);
    getIn();
    auto* wheel = world->findObjectOfType<TouchSteeringWheel>();
    ASSERT_NE(wheel, nullptr);
    auto* picture = wheel->getComponent<SteeringWheelPicture>();
    ASSERT_NE(picture, nullptr);
    auto* mark = named("TopMark");
    ASSERT_NE(mark, nullptr);
    auto markX = [&] { return mark->getComponent<eng::RectTransform>()->anchoredPosition.x; };
    EXPECT_NEAR(markX(), 0, 0.5f);
    eng::Vec2 at = pointOf(wheel->gameObject());
    auto& in = eng::Input::ensure(*world);
    in.touchDown(3, at);
    frame(0.02f);
    in.touchMove(3, at + eng::Vec2{60, 0});
    frame(0.02f);
    EXPECT_GT(wheel->input(), 0.1f);
    EXPECT_GT(markX(), 20) << "steering right turns the top of the wheel to the right";
    in.touchMove(3, at + eng::Vec2{-60, 0});
    frame(0.02f);
    EXPECT_LT(markX(), -20);
    in.touchUp(3, at);
    seconds(1.0);
    EXPECT_NEAR(markX(), 0, 0.5f) << "released, the wheel returns to the centre";
}

}  // namespace
}  // namespace openworld_test

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/input/ui_events.h"
#include "engine/ui/controls.h"
#include "tests/support/fixture.h"

using namespace eng;

namespace {

class LayoutTest : public testing_support::WorldTest {};

TEST_F(LayoutTest, TopInsetKeepsTheBandAboveTheCanvasChildrenClear) {
    RectTransform* corner = nullptr;
    Canvas* canvas = nullptr;
    world->build([&] {
        auto* root = world->createObject("Canvas");
        canvas = root->addComponent<Canvas>();
        root->addComponent<RectTransform>();
        auto* child = world->createObject("Back", root);
        corner = child->addComponent<RectTransform>();
        // The pivot is the rectangle's own top left corner, so zero offset puts its top edge
        // exactly on the anchor.
        corner->pivot = {0, 1};
        corner->place({0, 1}, {0, 0}, {200, 100});
    });
    struct Case {
        Vec2 screen;
        float inset;
        float expectedTop;
    };
    // At the reference size one unit is one pixel; at half size the band halves too.
    for (Case c : {Case{{1920, 1080}, 0, 1080}, Case{{1920, 1080}, 100, 980}, Case{{960, 540}, 100, 490}}) {
        // Half size turns 100 units into 50 pixels: 540 - 50 = 490. Y grows upwards, so the top
        // edge is y + height.
        canvas->topInset = c.inset;
        Rect r = corner->screenRect(c.screen);
        EXPECT_FLOAT_EQ(r.y + r.height, c.expectedTop) << c.screen.x << " inset " << c.inset;
        EXPECT_FLOAT_EQ(r.x, 0);
    }
}

}  // namespace

namespace {

// A phone's screen: 1600x720 at 320 DPI (12.6 px per mm), 64 px cut-outs left and right,
// 32 px gesture bar. A 70-unit pause button in a corner and a column of six buttons 110 units
// apart in the middle, as the HUD and its panels lay them out.
class PhoneLayoutRules : public testing_support::WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        world->build([&] {
            auto* root = world->createObject("Canvas");
            canvas = root->addComponent<Canvas>();
            root->addComponent<RectTransform>();
            auto* corner = world->createObject("Corner", root);
            corner->addComponent<RectTransform>()->stretch();
            pause = add("Pause", corner, {0, 1}, {45, -45}, {70, 70});
            auto* column = world->createObject("Column", root);
            column->addComponent<RectTransform>()->place({0.5f, 0.5f}, {0, 0}, {400, 400});
            // Six rows: too tall to grow all the way to thumb size on this screen.
            for (float y : {275.0f, 165.0f, -165.0f, -275.0f})
                add("Row", column, {0.5f, 0.5f}, {0, y}, {380, 90});
            upper = add("Upper", column, {0.5f, 0.5f}, {0, 55}, {380, 90});
            lower = add("Lower", column, {0.5f, 0.5f}, {0, -55}, {380, 90});
        });
    }
    RectTransform* add(const char* name, GameObject* parent, Vec2 anchor, Vec2 pos, Vec2 size) {
        auto* o = world->createObject(name, parent);
        o->addComponent<Button>();
        auto* rt = o->addComponent<RectTransform>();
        rt->place(anchor, pos, size);
        return rt;
    }
    void phone() {
        auto& m = world->app().screen;
        m.dpi = 320;
        m.minControlMm = 9;
        m.insetLeft = m.insetRight = 64;
        m.insetBottom = 32;
    }
    static bool overlaps(Rect a, Rect b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
    }
    Canvas* canvas = nullptr;
    RectTransform *pause = nullptr, *upper = nullptr, *lower = nullptr;
    const Vec2 screen{1600, 720};
};

TEST_F(PhoneLayoutRules, DesktopWindowKeepsTheLayoutAsDesigned) {
    Rect r = pause->screenRect(screen);
    float s = canvas->scaleFactor(screen);
    EXPECT_NEAR(r.width, 70 * s, 0.01f);
    EXPECT_NEAR(r.x, 10 * s, 0.01f);
    Rect t = pause->touchRect(screen);
    EXPECT_FLOAT_EQ(t.width, r.width);
    EXPECT_FLOAT_EQ(t.x, r.x);
}

TEST_F(PhoneLayoutRules, PhoneKeepsControlsInTheSafeAreaAtThumbSize) {
    phone();
    float minPx = 9 * 320 / 25.4f;
    Rect safe{64, 32, 1600 - 128, 720 - 32};
    for (auto* rt : {pause, upper, lower}) {
        Rect t = rt->touchRect(screen);
        SCOPED_TRACE(rt->gameObject().name);
        EXPECT_GE(std::min(t.width, t.height), minPx - 0.01f);
        EXPECT_GE(t.x, safe.x - 0.01f);
        EXPECT_GE(t.y, safe.y - 0.01f);
        EXPECT_LE(t.x + t.width, safe.x + safe.width + 0.01f);
        EXPECT_LE(t.y + t.height, safe.y + safe.height + 0.01f);
    }
    // The corner moved in past the cut-out.
    EXPECT_GE(pause->screenRect(screen).x, 64);
    // The column grew, but its buttons, clear of each other as designed, still are.
    float s = canvas->scaleFactor(screen);
    EXPECT_GT(upper->screenRect(screen).height, 90 * s * 1.05f);
    EXPECT_FALSE(overlaps(upper->screenRect(screen), lower->screenRect(screen)));
    // Just below the upper button's picture, a touch reaches it through its enlarged area.
    Rect u = upper->screenRect(screen);
    ASSERT_LT(u.height, minPx - 6);
    Vec2 between{u.center().x, u.y - 2};
    auto& input = Input::ensure(*world);
    EXPECT_EQ(input.events().controlAt(*world, between, screen), &upper->gameObject());
}

}  // namespace

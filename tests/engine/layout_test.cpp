/*
 * Checks that a canvas's top inset pushes a child anchored to the top edge down, scaled with the
 * screen size.
 */
#include <gtest/gtest.h>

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

/*
 * Checks how a row of digit images shows a number: which sprite each slot gets, which slots are
 * hidden and how far the row shifts when centred. The table-driven test builds a row per case,
 * calls DisplayNumber once and turns the slots back into a string to compare with the table; the
 * other test calls it twice on the same row. Sprites, slots and alignment are filled in inside
 * world->build, before the first DisplayNumber.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/controls.h"
#include "game/menu/SpriteDigit.h"
#include "tests/support/fixture.h"

namespace {

struct Case {
    const char* what;
    long long number;
    int slots;
    SpriteDigitAlignment align;
    bool hideIfZero;
    const char* shown;  // per slot: the digit shown, '-' for a hidden slot
    float movedBy;      // slot widths the row moved right
};

class SpriteDigitTest : public testing_support::WorldTest, public ::testing::WithParamInterface<Case> {};

TEST_P(SpriteDigitTest, ShowsDigitsInTheirSlots) {
    const Case& c = GetParam();
    eng::GameObject* row = nullptr;
    eng::RectTransform* rowRect = nullptr;
    SpriteDigit* digit = nullptr;
    // Fields set first, then the creation events, as a scene load does.
    world->build([&] {
        row = world->createObject("Row");
        rowRect = row->addComponent<eng::RectTransform>();
        rowRect->anchoredPosition = {100, 20};
        digit = row->addComponent<SpriteDigit>();
        digit->Alignment = c.align;
        digit->HideIfZero = c.hideIfZero;
        // Sprite names end in their digit, which is what lets the loop below read the shown digit
        // back from the last character.
        for (int d = 0; d < 10; ++d) digit->DigitSprites.push_back("digits/" + std::to_string(d));
        for (int s = 0; s < c.slots; ++s) {
            eng::GameObject* slot = world->createObject("Slot" + std::to_string(s), row);
            slot->addComponent<eng::RectTransform>()->sizeDelta = {40, 60};
            digit->DigitImage.push_back(slot->addComponent<eng::Image>());
        }
    });

    eng::LogCapture log;
    digit->DisplayNumber(c.number);
    // The log carries the number as passed in, so the -42 case expects "number -42" although the
    // row treats it as zero.
    EXPECT_EQ(log.count("number " + std::to_string(c.number)), 1);

    std::string shown;
    for (auto& slot : digit->DigitImage) {
        if (!slot->gameObject().activeSelf()) {
            shown += '-';
            continue;
        }
        const std::string& sprite = slot->sprite;
        shown += sprite.back();
    }
    EXPECT_EQ(shown, c.shown) << c.what;
    // The row starts at x 100 and its slots are 40 wide. A single 7 in three centred slots leaves
    // two free, half of which is one slot, so x becomes 140.
    EXPECT_FLOAT_EQ(rowRect->anchoredPosition.x, 100 + 40 * c.movedBy) << c.what;
    EXPECT_FLOAT_EQ(rowRect->anchoredPosition.y, 20) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Alignments, SpriteDigitTest,
    ::testing::Values(Case{"zero hidden", 0, 3, SpriteDigitAlignment::LEFT, true, "---", 0},
                      Case{"zero shown left", 0, 3, SpriteDigitAlignment::LEFT, false, "0--", 0},
                      Case{"zero shown right", 0, 3, SpriteDigitAlignment::RIGHT, false, "--0", 0},
                      Case{"negative is zero", -42, 3, SpriteDigitAlignment::RIGHT, true, "---", 0},
                      Case{"lowest digits kept", 12345, 3, SpriteDigitAlignment::LEFT, true, "345", 0},
                      Case{"left", 47, 4, SpriteDigitAlignment::LEFT, true, "47--", 0},
                      Case{"right", 47, 4, SpriteDigitAlignment::RIGHT, true, "--47", 0},
                      Case{"centred single digit", 7, 3, SpriteDigitAlignment::CENTER, true, "7--", 1},
                      Case{"centred full row", 905, 3, SpriteDigitAlignment::CENTER, true, "905", 0}),
    [](const auto& info) {
        std::string n = info.param.what;
        // GoogleTest does not accept spaces in parameter names, so "zero hidden" becomes
        // "zero_hidden". Two descriptions must not turn into the same name, because test names
        // have to be unique.
        for (auto& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

using SpriteDigitRow = testing_support::WorldTest;

// One digit in four slots shifts the row by 75, two digits by (4 - 2) * 0.5 * 50 = 50. Adding the
// second shift to the first position would give 125.
TEST_F(SpriteDigitRow, CentringStartsFromTheBaseEveryTime) {
    SpriteDigit* digit = nullptr;
    eng::RectTransform* rect = nullptr;
    world->build([&] {
        eng::GameObject* row = world->createObject("Row");
        rect = row->addComponent<eng::RectTransform>();
        digit = row->addComponent<SpriteDigit>();
        digit->Alignment = SpriteDigitAlignment::CENTER;
        for (int d = 0; d < 10; ++d) digit->DigitSprites.push_back(std::to_string(d));
        for (int s = 0; s < 4; ++s) {
            eng::GameObject* slot = world->createObject("Slot", row);
            slot->addComponent<eng::RectTransform>()->sizeDelta = {50, 50};
            digit->DigitImage.push_back(slot->addComponent<eng::Image>());
        }
    });
    digit->DisplayNumber(5);
    EXPECT_FLOAT_EQ(rect->anchoredPosition.x, 75);  // (4 - 1) slots * 0.5 * 50
    digit->DisplayNumber(55);
    EXPECT_FLOAT_EQ(rect->anchoredPosition.x, 50);  // not 75 + 50
}

}  // namespace

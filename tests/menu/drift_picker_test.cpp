/*
 * Tests the level picker and the object that keeps or removes a scene's levels, each on a small
 * hand-built set of objects. The two meet in the key levelNo: the picker writes the chosen index,
 * and levelmanagerb goes by it when Mode is 1. Keys are stored before the objects are built,
 * because the components act on them during the build and the first frame.
 */
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/ui/controls.h"
#include "game/menu/DriftLevelSelection.h"
#include "game/menu/levelmanagerb.h"
#include "tests/support/fixture.h"

namespace {

class DriftPickerTest : public testing_support::WorldTest {
protected:
    // A picker row of ten levels, built as the scene builds it; its first frame runs here.
    void buildPicker() {
        world->build([&] {
            eng::GameObject* panel = world->createObject("Picker");
            picker = panel->addComponent<DriftLevelSelection>();
            picker->AmountUpdater = world->createObject("Amount", panel);
            picker->AmountUpdater->setActive(false);
            for (int i = 0; i < 10; ++i) {
                auto mk = [&](const char* n) {
                    eng::GameObject* o = world->createObject(n + std::to_string(i), panel);
                    return o;
                };
                // Every entry starts closed and unmarked: the button cannot be pressed and both
                // marks are hidden. An open or marked level seen later is therefore the picker's
                // doing.
                eng::GameObject* lock = mk("Lock");
                eng::GameObject* button = mk("Level");
                button->addComponent<eng::Button>()->interactable = false;
                eng::GameObject* done = mk("Complete");
                done->setActive(false);
                eng::GameObject* sel = mk("Selected");
                sel->setActive(false);
                picker->LockImage.push_back(lock);
                picker->levels.push_back(button);
                picker->levelcomplete.push_back(done);
                picker->levelselected.push_back(sel);
            }
        });
        frame();
    }
    bool open(int i) const { return picker->levels[i]->getComponent<eng::Button>()->interactable; }
    bool marked(int i) const { return picker->levelcomplete[i]->activeSelf(); }

    DriftLevelSelection* picker = nullptr;
};

TEST_F(DriftPickerTest, WithNoKeysOnlyLevelZeroCanBeChosen) {
    // Starts from a stopped clock, so the scale of 1 seen below can only come from the picker.
    world->time().setTimeScale(0);
    buildPicker();
    EXPECT_EQ(world->time().timeScale(), 1);
    EXPECT_FALSE(picker->AmountUpdater->activeSelf());
    EXPECT_FALSE(open(0));
    EXPECT_FALSE(world->prefs().hasKey("levelNo"));

    // Calls the handler directly, past the buttons, which are all closed here. Index 1 is refused
    // without writing a key, while index 0 is accepted although its button is closed.
    picker->onLevelSelect(1);
    EXPECT_FALSE(world->prefs().hasKey("levelNo"));
    picker->onLevelSelect(0);
    EXPECT_EQ(world->prefs().getInt("levelNo", -1), 0);
    EXPECT_TRUE(marked(0));
}

TEST_F(DriftPickerTest, BoughtLevelsOpenUpToTheStoredIndexAndMarkTheLast) {
    // The stored value is an index, not a count: 3 opens the four levels 0 to 3 and leaves 4 to 9
    // locked. Level 3 gets the complete mark, and 0 to 2 get the selected object instead.
    world->prefs().setInt("unlockedlevel", 3);
    world->prefs().setInt("LevelBought", 10);
    buildPicker();
    EXPECT_TRUE(picker->AmountUpdater->activeSelf());
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(open(i), i <= 3) << i;
        EXPECT_EQ(picker->LockImage[i]->activeSelf(), i > 3) << i;
        EXPECT_EQ(marked(i), i == 3) << i;
        EXPECT_EQ(picker->levelselected[i]->activeSelf(), i < 3) << i;
    }
    // The last open level is already stored as the choice before anything is pressed.
    EXPECT_EQ(world->prefs().getInt("levelNo", -1), 3);

    // Choosing level 1 moves the complete mark there from 3, and level 3 shows its selected object
    // in exchange.
    picker->onLevelSelect(1);
    EXPECT_EQ(world->prefs().getInt("levelNo", -1), 1);
    EXPECT_TRUE(marked(1));
    EXPECT_FALSE(marked(3));
    EXPECT_TRUE(picker->levelselected[3]->activeSelf());
}

TEST_F(DriftPickerTest, AStoredIndexPastTheRowOpensTheWholeRowWithoutReadingPastIt) {
    // The row has ten entries, so the picker has to stop at index 9 although 25 is stored.
    world->prefs().setInt("unlockedlevel", 25);
    world->prefs().setInt("LevelBought", 10);
    buildPicker();
    for (int i = 0; i < 10; ++i) EXPECT_TRUE(open(i)) << i;
}

class LevelSceneTest : public testing_support::WorldTest {
protected:
    levelmanagerb* build() {
        levelmanagerb* m = nullptr;
        // The component is added before its lists are filled, so its start-up work may only run
        // once this callback is done. The mode 1 test sees the particles switched on straight
        // after build, before any frame.
        world->build([&] {
            eng::GameObject* root = world->createObject("Levels");
            m = root->addComponent<levelmanagerb>();
            for (int i = 0; i < 10; ++i) {
                eng::GameObject* level = world->createObject("Level" + std::to_string(i), root);
                level->setActive(false);
                m->levels.push_back(level);
            }
            m->Particle3d = world->createObject("Particles", root);
            m->Particle3d->setActive(false);
        });
        return m;
    }
    int remaining(levelmanagerb* m) const {
        int n = 0;
        // The list keeps its ten entries; a removed level shows only as an empty reference, so the
        // references are counted, not the size.
        for (auto& l : m->levels) n += l ? 1 : 0;
        return n;
    }
};

TEST_F(LevelSceneTest, ModeOneKeepsOnlyTheChosenLevel) {
    world->prefs().setInt("Mode", 1);
    world->prefs().setInt("levelNo", 4);
    levelmanagerb* m = build();
    EXPECT_EQ(levelmanagerb::instance, m);
    EXPECT_TRUE(m->Particle3d->activeSelf());
    frame();
    EXPECT_EQ(remaining(m), 1);
    // Stops the test on an empty reference, since the next line goes through it.
    ASSERT_TRUE(m->levels[4]);
    EXPECT_TRUE(m->levels[4]->activeSelf());
}

TEST_F(LevelSceneTest, ModesTwoAndOtherKeepEveryLevel) {
    world->prefs().setInt("Mode", 2);
    levelmanagerb* m = build();
    frame();
    EXPECT_EQ(remaining(m), 10);
    EXPECT_TRUE(m->Particle3d->activeSelf());

    // Unlike the menu fixture's restart, makeWorld gets no true here, so the new world does not
    // keep the Mode stored above. This is the "other" case: all levels stay, but the particles
    // remain off.
    makeWorld();
    m = build();
    frame();
    EXPECT_EQ(remaining(m), 10);
    EXPECT_FALSE(m->Particle3d->activeSelf());
}

TEST_F(LevelSceneTest, AChosenLevelOutsideTheListRemovesAllTen) {
    world->prefs().setInt("Mode", 1);
    // The list ends at index 9, so 12 matches no level and each one is removed as not chosen.
    world->prefs().setInt("levelNo", 12);
    levelmanagerb* m = build();
    frame();
    EXPECT_EQ(remaining(m), 0);
}

}  // namespace

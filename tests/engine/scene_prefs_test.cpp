/*
 * Checks what outlives a change of scene and what outlives a restart. The scene tests use two
 * small registered scenes and a template whose object is kept across loads, and tell survivors
 * from rebuilt objects by counting starts. The preference tests play a restart by making a new
 * World on the same data folder, then compare what it reads with what the old one stored. Where a
 * test damages the stored file, it lets the World go first and starts the next one afterwards. The
 * last test exercises the atomic file write on its own.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "tests/support/fixture.h"

using namespace eng;

namespace {

// Counts its starts, so a kept object that was started again by a scene load would show 2 instead
// of 1.
class Marker : public Component {
public:
    int starts = 0;

protected:
    void onStart() override { ++starts; }
};

class ScenePrefsTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        registerScenes();
    }
    // The order of registration gives the indices: First is 0 and Second is 1, as the load test
    // expects.
    void registerScenes() {
        world->scenes().add("First", [](World& w) { w.createObject("first-object")->addComponent<Marker>(); });
        world->scenes().add("Second", [](World& w) { w.createObject("second-object")->addComponent<Marker>(); });
        world->templates().add("Keeper", [](World& w) {
            auto* o = w.createObject("keeper");
            o->addComponent<Marker>();
            w.dontDestroyOnLoad(o);
            return o;
        });
    }
};

TEST_F(ScenePrefsTest, LoadTakesEffectAtEndOfFrameAndSurvivorsStay) {
    std::vector<std::string> loads;
    world->onSceneLoaded([&](const std::string& name, int) { loads.push_back(name); });
    world->loadSceneNow(0);
    // A Ref turns false once its object is destroyed, so it can still be tested after the load,
    // when a plain pointer would dangle.
    Ref<GameObject> keeper = world->instantiate("Keeper");
    Ref<GameObject> first = world->find("first-object");
    ASSERT_TRUE(keeper && first);
    frame();

    world->loadScene("Second");
    EXPECT_TRUE(first);  // not before the end of the frame
    frame();
    EXPECT_FALSE(first);
    EXPECT_TRUE(keeper);
    EXPECT_EQ(keeper->getComponent<Marker>()->starts, 1);
    EXPECT_NE(world->find("second-object"), nullptr);
    EXPECT_EQ(world->activeSceneIndex(), 1);

    world->loadScene(world->activeSceneIndex());  // reload by index
    frame();
    // The kept object and one second-object. The reload replaced the scene's object and did not
    // add another beside it.
    EXPECT_EQ(world->findAllWithTag("Untagged").size(), 2u);
    // The listener hears the immediate load, the deferred one and the reload of the scene that was
    // already active.
    EXPECT_EQ(loads, (std::vector<std::string>{"First", "Second", "Second"}));
}

TEST_F(ScenePrefsTest, UnknownSceneAndTemplateAreLoggedNotFatal) {
    LogCapture log;
    world->loadScene("Nowhere");
    world->loadScene(7);
    EXPECT_EQ(world->instantiate("Missing"), nullptr);
    frame();
    // One line for each failed call: the unknown name, index 7 with only two scenes, and the
    // missing template. The frame that follows adds none.
    EXPECT_EQ(log.lines().size(), 3u);
}

TEST_F(ScenePrefsTest, PreferencesPersistAtOnceAcrossRestarts) {
    world->prefs().setInt("cnt", 2);
    world->prefs().setFloat("MusicPlay", 0.25f);
    world->prefs().setString("LastClaimed", "2026-12-22 10:00:00");
    world->prefs().setInt("gone", 1);
    world->prefs().deleteKey("gone");
    // Nothing calls flush before this restart, so the values must have been stored without it.
    makeWorld(/*keepFolder=*/true);
    auto& p = world->prefs();
    EXPECT_EQ(p.getInt("cnt", 1), 2);
    EXPECT_FLOAT_EQ(p.getFloat("MusicPlay", 1), 0.25f);
    EXPECT_EQ(p.getString("LastClaimed"), "2026-12-22 10:00:00");
    EXPECT_FALSE(p.hasKey("gone"));
    EXPECT_EQ(p.getInt("missing", 7), 7);
    EXPECT_EQ(p.getInt("MusicPlay", 5), 5);  // another type reads as the default
}

TEST_F(ScenePrefsTest, DamagedPreferenceFileIsKeptAsideAndThePreviousCopyRestored) {
    // Copied now, because the path is still needed after the World and its preferences are gone.
    std::string file = world->prefs().filePath();
    int round = 0;
    // The four kinds of damage are JSON cut off midway, bytes that are not JSON, valid JSON that
    // is an array and not an object, and an empty file.
    for (const char* damage : {"{\"int\": {\"PrivacyPolicy\": 1", "garbage\x01\x02", "[1,2,3]", ""}) {
        // Two good writes: the second keeps the first as the previous copy.
        ++round;
        world->prefs().setInt("PrivacyPolicy", 1);
        world->prefs().setInt("round", round * 10);
        world->prefs().flush();
        world->prefs().setInt("round", round * 10 + 1);
        world->prefs().flush();
        // The old World goes before the file is overwritten, so nothing it still writes can land
        // on top of the damage.
        world.reset();
        { std::ofstream(file, std::ios::trunc) << damage; }
        // The capture starts before the new World, since the message appears while the preferences
        // are being loaded.
        LogCapture log;
        makeWorld(true);
        EXPECT_TRUE(log.contains("damaged")) << damage;
        EXPECT_EQ(world->prefs().getInt("PrivacyPolicy"), 1) << damage;
        // In the first round the file last held 11 and the copy before it 10, so reading 10 proves
        // which of the two was restored.
        EXPECT_EQ(world->prefs().getInt("round"), round * 10) << damage;  // the copy before the last write
        // and it is back in place for the next start, even if nothing changes
        world.reset();
        makeWorld(true);
        EXPECT_EQ(world->prefs().getInt("PrivacyPolicy"), 1) << damage;
    }
    int aside = 0;
    for (auto& e : std::filesystem::directory_iterator(dataPath))
        aside += e.path().filename().string().find("prefs.json.corrupt-") == 0;
    // One file per round: each damaged file got a name of its own and none replaced an earlier
    // one.
    EXPECT_EQ(aside, 4);

    // With the previous copy damaged too, the store starts empty and works again.
    world.reset();
    { std::ofstream(file, std::ios::trunc) << "{"; }
    { std::ofstream(file + ".bak", std::ios::trunc) << "{"; }
    makeWorld(true);
    EXPECT_FALSE(world->prefs().hasKey("PrivacyPolicy"));
    // An empty start is not enough: the store must also write again and be readable after another
    // restart.
    world->prefs().setInt("after", 1);
    makeWorld(true);
    EXPECT_EQ(world->prefs().getInt("after"), 1);
}

TEST_F(ScenePrefsTest, AtomicWriteReplacesWholeFileAndLeavesNoTemporary) {
    std::string f = files::join(dataPath, "x.bin");
    ASSERT_TRUE(files::writeTextAtomic(f, "first version"));
    // The second text is shorter on purpose. Writing over the old bytes in place would leave
    // "2ndst version".
    ASSERT_TRUE(files::writeTextAtomic(f, "2nd"));
    EXPECT_EQ(*files::readText(f), "2nd");
    for (auto& e : std::filesystem::directory_iterator(dataPath))
        EXPECT_EQ(e.path().filename().string().find("x.bin.tmp"), std::string::npos) << e.path();
    // No folder can be created under this path, so the write has to report failure through its
    // return value.
    EXPECT_FALSE(files::writeTextAtomic("/proc/definitely/not/writable", "x"));
}

}  // namespace

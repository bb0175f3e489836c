// Reading and writing the files the game keeps: readers refuse what is not a regular file of
// sane size, preference values are checked into the store's types, writes are coalesced per
// frame, and a full disk neither loses nor spams.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

#include "engine/core/assets.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "tests/support/fixture.h"

using namespace eng;

namespace {

namespace fs = std::filesystem;

// The tests work on actual files in the fixture's data folder and, where a refusal or failure
// should be reported, capture the log to check it. Preference changes go into world->prefs(),
// which holds them in memory until a frame, a pause, a quit or its own end writes prefs.json. To
// prove what reached the disk, a test rebuilds the world with makeWorld(true), which keeps the
// folder, so the new store has to load the file. Disk trouble comes from a simulated write error
// that outlives the world, so it has to be switched off after each test.
class StoredFilesTest : public testing_support::WorldTest {
  protected:
    void TearDown() override {
        // Cleared before the base teardown, so a test that stopped at a failed ASSERT cannot leave
        // writes failing for the closing store or for the next test.
        files::simulateWriteFailure(0);
        WorldTest::TearDown();
    }
    std::string prefsFile() const { return files::join(dataPath, "prefs.json"); }
    std::string text(const std::string& path) { return files::readText(path).value_or("<none>"); }
};

TEST_F(StoredFilesTest, ReadersRefuseDirectoriesDevicesPipesAndOversizedFiles) {
    const std::string dir = files::join(dataPath, "ads-sim.json");
    fs::create_directory(dir);
    const std::string fifo = files::join(dataPath, "pipe");
    // Nobody opens the writing end, so a plain blocking open for reading would hang here: the
    // reader has to notice the pipe without waiting on it.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string big = files::join(dataPath, "big");
    files::writeTextAtomic(big, std::string(5000, 'x'));
    struct Case {
        std::string path;
        size_t limit;
        const char* reason;
    };
    // /dev/zero never reaches an end, so reading until the data stops is no option. The last case
    // is an ordinary file of 5000 bytes, refused only because its limit is 4096.
    for (const Case& c :
         {Case{dir, files::kMaxReadBytes, "directory"}, Case{"/dev/zero", files::kMaxReadBytes, "regular"},
          Case{fifo, files::kMaxReadBytes, "regular"}, Case{big, 4096, "larger than 4096"}}) {
        LogCapture log;
        std::string why;
        EXPECT_FALSE(files::readFile(c.path, c.limit, &why)) << c.path;
        EXPECT_NE(why.find(c.reason), std::string::npos) << c.path << ": " << why;
        EXPECT_TRUE(log.contains("Cannot read " + c.path)) << c.path;
    }
    EXPECT_EQ(files::readFile(big, 5000)->size(), 5000u);  // at the limit is fine
    LogCapture quiet;
    EXPECT_FALSE(files::readFile(files::join(dataPath, "missing")));
    EXPECT_TRUE(quiet.lines().empty());  // a missing file is normal, not news
}

TEST_F(StoredFilesTest, AnAssetReplacedByADirectoryIsAMissingAssetNotACrash) {
    const std::string assets = files::join(dataPath, "assets");
    fs::create_directories(assets + "/templates/DataSaver.json");
    WorldConfig cfg;
    cfg.persistentDataPath = dataPath;
    cfg.assetsPath = assets;
    // Without this reset, make_unique would build the second world while the first still had the
    // same folder open.
    world.reset();
    world = std::make_unique<World>(cfg);
    LogCapture log;
    EXPECT_FALSE(assets::loadJson(*world, "templates/DataSaver.json"));
    EXPECT_TRUE(log.contains("directory"));
}

TEST_F(StoredFilesTest, PreferenceValuesThatDoNotFitTheirTypeReadAsDefaults) {
    // A closing store writes its pending changes, so the old one goes before the file is planted.
    world.reset();
    {
        // 4294967301 is 2^32 + 5 and would wrap to 5 in 32 bits; "low" is one below the smallest
        // int; 1e300 is beyond a float as well. "max" and "min" sit exactly on the limits and must
        // survive.
        std::ofstream(prefsFile()) << R"({"int": {"wrapped": 4294967301, "low": -2147483649, "huge": 1e300,
            "text": "7", "max": 2147483647, "min": -2147483648},
          "float": {"big": 1e300, "null": null, "ok": 0.5, "whole": 3},
          "string": {"name": "Ana", "number": 5}})";
    }
    // Starts before the world is made, so that nothing logged while the file loads is missed.
    LogCapture log;
    makeWorld(true);
    auto& p = world->prefs();
    for (const char* key : {"wrapped", "low", "huge", "text", "big", "null", "number"}) {
        EXPECT_FALSE(p.hasKey(key)) << key;
        EXPECT_TRUE(log.contains(std::string("\"") + key + "\"")) << key;
    }
    EXPECT_EQ(p.getInt("wrapped", 1), 1);
    EXPECT_EQ(p.getInt("max"), 2147483647);
    EXPECT_EQ(p.getInt("min"), -2147483647 - 1);
    EXPECT_FLOAT_EQ(p.getFloat("ok"), 0.5f);
    EXPECT_FLOAT_EQ(p.getFloat("whole"), 3.0f);
    EXPECT_EQ(p.getString("name"), "Ana");

    // A value of the right type but outside what its user allows: the default, one warning.
    log.clear();
    EXPECT_EQ(p.getIntInRange("max", 0, 0, 7), 0);
    EXPECT_EQ(p.getIntInRange("max", 0, 0, 7), 0);
    EXPECT_EQ(log.count(LogLevel::Warning, "Preference \"max\" holds 2147483647, outside 0..7; using 0"), 1);
    EXPECT_FLOAT_EQ(p.getFloatInRange("ok", 0, 0, 1), 0.5f);
}

TEST_F(StoredFilesTest, ABurstOfChangesInOneFrameIsOneWriteAndLandsBeforeTheNextFrame) {
    auto& p = world->prefs();
    const int before = p.writeCount();
    for (int i = 0; i < 100; ++i) p.setInt("CarPrice" + std::to_string(i), 1);
    // setInt changes memory only; the 100 new keys cost a single write, made by the frame that
    // follows.
    EXPECT_EQ(p.writeCount(), before);
    frame();
    EXPECT_EQ(p.writeCount(), before + 1);
    EXPECT_NE(text(prefsFile()).find("\"CarPrice99\": 1"), std::string::npos);
    frame();  // nothing changed: no write
    EXPECT_EQ(p.writeCount(), before + 1);

    // Pause and quit write at once; so does the store going away.
    p.setInt("paused", 1);
    // No frame runs after setInt, so only the pause itself can have put the key on disk.
    world->sendPause(true);
    EXPECT_NE(text(prefsFile()).find("\"paused\""), std::string::npos);
    p.setInt("quit", 1);
    world->sendQuit();
    EXPECT_NE(text(prefsFile()).find("\"quit\""), std::string::npos);
    p.setInt("last", 1);
    makeWorld(true);
    EXPECT_EQ(world->prefs().getInt("last"), 1);
}

TEST_F(StoredFilesTest, AFullDiskKeepsTheLastGoodFileLogsOnceAndTheNextChangeSavesEverything) {
    auto& p = world->prefs();
    p.setInt("coins", 1);
    frame();
    const std::string good = text(prefsFile());

    files::simulateWriteFailure(ENOSPC);
    LogCapture log;
    // Memory moves on to 5 while the file still says 1, and repeated failing saves must add up to
    // one error line.
    for (int i = 2; i <= 5; ++i) {
        p.setInt("coins", i);
        frame();
        frame();
    }
    EXPECT_TRUE(p.saveFailing());
    EXPECT_FALSE(files::writeTextAtomic(files::join(dataPath, "WheelsData.json"), "{}"));
    // Counted by file, not by attempt: prefs.json and WheelsData.json make 2.
    EXPECT_EQ(files::failingWriteCount(), 2u);  // what the player has not got on disk
    EXPECT_EQ(log.count(LogLevel::Error,
                        "Preferences could not be saved to " + prefsFile() + ": No space left on device"),
              1);
    EXPECT_EQ(text(prefsFile()), good);
    // A failed atomic write must also clear away its temporary file.
    for (auto& e : fs::directory_iterator(dataPath))
        EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();

    files::simulateWriteFailure(0);
    // Changing another key is enough: the whole store is written, so the unsaved coins value of 5
    // lands with it.
    p.setInt("bought", 1);
    frame();
    EXPECT_FALSE(p.saveFailing());
    // WheelsData.json stays counted until a write to that same path succeeds.
    EXPECT_EQ(files::failingWriteCount(), 1u);
    EXPECT_TRUE(files::writeTextAtomic(files::join(dataPath, "WheelsData.json"), "{}"));
    EXPECT_EQ(files::failingWriteCount(), 0u);
    makeWorld(true);
    EXPECT_EQ(world->prefs().getInt("coins"), 5);
    EXPECT_EQ(world->prefs().getInt("bought"), 1);
}

TEST_F(StoredFilesTest, OneProcessHoldsTheFolderLock) {
    files::FolderLock first, second;
    ASSERT_TRUE(first.acquire(dataPath, "sidestreet.lock"));
    std::string why;
    // The lock belongs to the FolderLock object, so two of them in one process can stand in for
    // two running copies.
    EXPECT_FALSE(second.acquire(dataPath, "sidestreet.lock", &why));
    EXPECT_NE(why.find("another copy of the game"), std::string::npos) << why;
    first = files::FolderLock();  // released
    EXPECT_TRUE(second.acquire(dataPath, "sidestreet.lock"));
}

}  // namespace

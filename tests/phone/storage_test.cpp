// Storage as on a phone: the game run from its first start into a level writes nothing outside
// its data folder (not in the working folder, the home folder or the temporary folder); every
// asset of the real scenes comes through the World's asset reader; a phone build's data folder
// is the platform's preference folder for the app.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/platform/sdl_assets.h"
#include "engine/platform/services.h"
#include "tests/phone/phone_fixture.h"

namespace {

namespace fs = std::filesystem;

// Lists the regular files below `root`, leaving out those inside `except`. A path relative to
// `except` starts with ".." when it lies outside: with root/data excepted, root/home/a becomes
// "../home/a" and is listed, while root/data/save.data becomes "save.data" and is skipped. `root`
// must exist, or the iterator throws.
std::vector<std::string> filesUnder(const fs::path& root, const fs::path& except) {
    std::vector<std::string> out;
    for (auto& e : fs::recursive_directory_iterator(root)) {
        auto rel = fs::relative(e.path(), except);
        if (!rel.empty() && rel.native().rfind("..", 0) != 0) continue;  // inside the data folder
        if (e.is_regular_file()) out.push_back(e.path().string());
    }
    return out;
}

TEST(PhoneStorageTest, AFirstRunIntoALevelWritesOnlyInTheDataFolder) {
    fs::path root = testing_support::freshDataFolder();
    for (auto* d : {"cwd", "home", "tmp", "data"}) fs::create_directories(root / d);
    // The script and the log lie directly in `root`, beside the watched folders, so they are not
    // counted as stray files. The temporary stream closes at the end of this statement, so the
    // script is complete before the game starts.
    std::ofstream(root / "run.txt") << "at 0.5 press AcceptButton\nat 12.5 press Button Consent\n"
                                       "at 13 press SaveButton\nat 13.5 press PlayButton\n"
                                       "at 14 press Mode1\nat 14.5 press Level1\n";
    // The game runs as a separate process with its own working, home and temporary folders. The
    // XDG variables are removed because they would take precedence over HOME and lead writes away
    // from the folder being watched. Leak detection is off so that a leak report cannot change the
    // exit status.
    std::string cmd = "cd '" + (root / "cwd").string() +
                      "' && env -u XDG_DATA_HOME -u XDG_CONFIG_HOME HOME='" + (root / "home").string() +
                      "' TMPDIR='" + (root / "tmp").string() +
                      "' ASAN_OPTIONS=detect_leaks=0 " SIDESTREET_GAME_BINARY
                      " --headless --scene Privacy --seconds 32"
                      " --frame-time 0.05 --set ads.fill=0 --data '" +
                      (root / "data").string() + "' --script '" + (root / "run.txt").string() + "' > '" +
                      (root / "out.log").string() + "' 2>&1";
    // A failed run returns here, before the clean-up, and so leaves the folder and its log for
    // inspection.
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    std::ifstream log(root / "out.log");
    std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    // Without this a run stuck in the menu would pass, since it would write few files anywhere.
    EXPECT_NE(text.find("scene loaded: GamePlay"), std::string::npos) << "the run reached the level";
    EXPECT_TRUE(fs::exists(root / "data/save.data"));
    EXPECT_TRUE(fs::exists(root / "data/prefs.json"));
    for (auto* d : {"cwd", "home", "tmp"})
        for (auto& f : filesUnder(root / d, root / "data"))
            ADD_FAILURE() << "written outside the data folder: " << f;
    fs::remove_all(root);
}

// A reader that counts what it hands out.
class CountingAssets : public eng::AssetReader {
  public:
    explicit CountingAssets(std::unique_ptr<eng::AssetReader> inner) : inner_(std::move(inner)) {}
    // Mutable because read() is const. Calls that find nothing count too; exists() does not.
    mutable int reads = 0;
    std::optional<eng::files::Bytes> read(const std::string& path) const override {
        ++reads;
        return inner_->read(path);
    }
    bool exists(const std::string& path) const override { return inner_->exists(path); }
    std::string describe() const override { return inner_->describe(); }

  private:
    std::unique_ptr<eng::AssetReader> inner_;
};

// The folder reader of the desktop, and SDL's file streams, which read the package's assets on
// Android.
class SceneAssetsTest : public ::testing::TestWithParam<bool> {};

TEST_P(SceneAssetsTest, TheRealScenesReadEveryAssetThroughTheReader) {
    // A default World is made just to learn the usual asset folder, before the config below hides
    // it.
    std::string assets = eng::World().assetsPath();
    std::string data = testing_support::freshDataFolder();
    eng::WorldConfig cfg;
    cfg.persistentDataPath = data;
    cfg.assetsPath = data + "/no-assets-here";  // only the reader knows where they are
    eng::World world(cfg);
    std::unique_ptr<eng::AssetReader> inner;
    if (GetParam())
        inner = std::make_unique<eng::SdlAssetReader>(assets);
    else
        inner = std::make_unique<eng::FolderAssetReader>(assets);
    auto reader = std::make_unique<CountingAssets>(std::move(inner));
    // The World takes ownership of the reader, so this plain pointer is kept for the count and is
    // good only while the World holds it.
    auto* counting = reader.get();
    world.setAssetReader(std::move(reader));
    scenes::registerAll(world);
    eng::LogCapture log;
    world.instantiate("DataSaver");
    // DataHolder::Instance is used only after DataSaver is instantiated, and the mode and level
    // are set before the scene loads, as in startGameplay.
    DataHolder::Instance->CurrentModeType = ModeTypes::CheckPoint;
    DataHolder::Instance->CurrentLevel = 1;
    world.loadSceneNow(world.scenes().indexOf("GamePlay"));
    // Fifty steps of 0.02 s play one second, so assets asked for after the load are covered as
    // well.
    for (int i = 0; i < 50; ++i) world.step(0.02f);
    EXPECT_GT(counting->reads, 3);
    EXPECT_FALSE(log.contains("Missing asset"));
    // Both readers must refuse to climb out with "..", yet take a leading slash as the asset root.
    EXPECT_FALSE(counting->read("../assets/gameplay/levels.json")) << "a path out of the asset root";
    EXPECT_TRUE(counting->read("/gameplay/levels.json"));
    std::filesystem::remove_all(data);
}

INSTANTIATE_TEST_SUITE_P(Readers, SceneAssetsTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "SdlStreams" : "Folder"; });

TEST(PhoneStorageTest, PhoneBuildsKeepTheirDataInThePlatformsAppFolder) {
    std::string base = testing_support::freshDataFolder();
    // The value is copied because setenv may invalidate the pointer from getenv. Afterwards `old`
    // only tells whether the variable was set, so an unset one is removed again and not left
    // empty.
    const char* old = std::getenv("XDG_DATA_HOME");
    std::string saved = old ? old : "";
    setenv("XDG_DATA_HOME", base.c_str(), 1);
    std::string folder = eng::platformDataFolder("Sidestreet", "Sidestreet");
    if (old)
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
    // The expected path has no trailing slash, and the folder must already exist when the call
    // returns.
    EXPECT_EQ(folder, base + "/Sidestreet/Sidestreet");
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    std::filesystem::remove_all(base);
}

}  // namespace

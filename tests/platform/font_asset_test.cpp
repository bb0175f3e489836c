// The interface font ships with the game: both faces draw every character the interface uses
// (none comes out as an empty box), and a game whose assets lack them falls back to the
// system's copy with a clear log line.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/asset_reader.h"
#include "engine/core/log.h"
#include "engine/platform/font.h"
#include "engine/ui/controls.h"
#include "tests/support/fixture.h"

namespace {

// Checks the interface font at both ends: the shipped files are read and searched for missing
// characters, and the font lookup is run with and without those files. Tests start in the
// fixture's usual world; worldWithoutAssets() replaces it with one whose assets folder is empty,
// and TearDown deletes that folder.
class FontAssetTest : public testing_support::WorldTest {
  protected:
    // A world whose assets are an empty folder.
    void worldWithoutAssets() {
        emptyAssets = testing_support::freshDataFolder();
        eng::WorldConfig cfg;
        cfg.persistentDataPath = dataPath;
        cfg.assetsPath = emptyAssets;
        // The previous world is destroyed here, so pointers taken from it before this call are
        // dead.
        world = std::make_unique<eng::World>(cfg);
    }
    void TearDown() override {
        WorldTest::TearDown();
        // The path stays empty in tests that never swapped the world, and then there is nothing to
        // delete.
        if (!emptyAssets.empty()) std::filesystem::remove_all(emptyAssets);
    }
    std::string emptyAssets;
};

TEST_F(FontAssetTest, TheShippedFacesDrawEveryCharacterOfTheInterface) {
    for (const char* face : {"fonts/DejaVuSans.ttf", "fonts/DejaVuSans-Bold.ttf"}) {
        auto bytes = world->assetReader().read(face);
        ASSERT_TRUE(bytes) << face << " is not shipped";
        EXPECT_LT(bytes->size(), 200u * 1024) << face << " is the whole face, not the interface's cut";
        // ADD_FAILURE doesn't stop the loop, so one run lists every missing character in hex.
        for (uint32_t cp : eng::codepointsMissingFrom(*bytes, eng::interfaceCodepoints()))
            ADD_FAILURE() << face << " lacks U+" << std::hex << std::uppercase << cp;
    }
    EXPECT_EQ(eng::codepointsMissingFrom(eng::files::Bytes{1, 2, 3}, {'A', 'B'}).size(), 2u)
        << "bytes that are not a font draw nothing";
}

TEST_F(FontAssetTest, TheGameTakesItsOwnFontAndFallsBackToTheSystemsWhenItIsMissing) {
    {
        eng::LogCapture log;
        // The system folder given here doesn't exist, so the faces can come only from the assets.
        auto faces = eng::findInterfaceFont(*world, "/nonexistent");
        ASSERT_TRUE(faces);
        EXPECT_EQ(faces->from, "assets");
        EXPECT_TRUE(log.contains("Interface font: DejaVu Sans from the game's assets"));
    }
    worldWithoutAssets();
    const std::string system = "/usr/share/fonts/truetype/dejavu";
    // Checked only on machines that have the system font in this folder; elsewhere the block is
    // passed over.
    if (std::filesystem::exists(system + "/DejaVuSans.ttf")) {
        eng::LogCapture log;
        auto faces = eng::findInterfaceFont(*world, system);
        ASSERT_TRUE(faces);
        EXPECT_EQ(faces->from, system);
        EXPECT_EQ(log.count(eng::LogLevel::Warning,
                            "Interface font: the game's assets lack fonts/DejaVuSans.ttf; "
                            "using the system's DejaVu Sans in " +
                                system),
                  1);
    }
    // With both sources gone the result is null, and exactly one warning must name both places
    // searched.
    eng::LogCapture log;
    EXPECT_FALSE(eng::findInterfaceFont(*world, "/nonexistent"));
    EXPECT_EQ(log.count(eng::LogLevel::Warning,
                        "Interface font: neither the game's assets (fonts/DejaVuSans.ttf) "
                        "nor /nonexistent have DejaVu Sans; text is not drawn"),
              1);
}

}  // namespace

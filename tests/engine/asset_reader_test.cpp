// Assets come through one reader: resource paths are kept inside the asset root, the folder
// reader reads from its folder only, and a World with another reader (a phone's package) reads
// every asset through it.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "engine/core/assets.h"
#include "engine/core/log.h"
#include "tests/support/fixture.h"

namespace {

using namespace eng;

// Leading and doubled slashes and single dots drop out and backslashes count as slashes. A path
// that climbs above the root is refused with a log line, not trimmed to fit.
TEST(AssetReaderTest, ResourcePathsStayInsideTheAssetRoot) {
    struct Case {
        const char* in;
        // Empty for a path that must be refused.
        std::optional<std::string> out;
    } cases[] = {{"gameplay/levels.json", "gameplay/levels.json"},
                 {"/WheelsData.json", "WheelsData.json"},
                 {"a//b/./c.png", "a/b/c.png"},
                 {"ui\\icons\\coin.png", "ui/icons/coin.png"},
                 {"../prefs.json", std::nullopt},
                 {"ui/../../save.data", std::nullopt},
                 {"..\\..\\etc\\passwd", std::nullopt}};
    LogCapture log;
    for (auto& c : cases) EXPECT_EQ(AssetReader::normalise(c.in), c.out) << c.in;
    EXPECT_TRUE(log.contains("leaves the asset folder"));
}

TEST(AssetReaderTest, FolderReaderReadsItsFolderOnly) {
    std::filesystem::path base = testing_support::freshDataFolder();
    std::filesystem::create_directories(base / "assets/ui");
    ASSERT_TRUE(files::writeTextAtomic((base / "assets/ui/a.json").string(), "{\"k\": 1}"));
    // This file really exists beside the asset folder, so the refusals below come from the path
    // and not from a missing file.
    ASSERT_TRUE(files::writeTextAtomic((base / "secret.txt").string(), "keep out"));
    FolderAssetReader reader((base / "assets").string());
    auto bytes = reader.read("ui/a.json");
    ASSERT_TRUE(bytes);
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "{\"k\": 1}");
    EXPECT_TRUE(reader.exists("/ui/a.json"));
    LogCapture log;
    EXPECT_FALSE(reader.read("../secret.txt"));
    EXPECT_FALSE(reader.exists("ui/../../secret.txt"));
    EXPECT_FALSE(reader.read("ui/missing.json"));
    std::filesystem::remove_all(base);
}

// Assets held in memory, as a package's asset store would hand them out.
class MemoryAssets : public AssetReader {
  public:
    // Keyed by the normalised path, without a leading slash.
    std::map<std::string, std::string> files;
    // Records each path as the caller gave it, misses included. It is mutable because read is
    // const in the interface.
    mutable std::vector<std::string> asked;
    std::optional<files::Bytes> read(const std::string& path) const override {
        asked.push_back(path);
        auto rel = normalise(path);
        // A refused path is treated like an absent one, so both end in the same empty result.
        auto it = rel ? files.find(*rel) : files.end();
        if (it == files.end()) return std::nullopt;
        return files::Bytes(it->second.begin(), it->second.end());
    }
    bool exists(const std::string& path) const override {
        // Existence checks are not recorded, so the list counts reads only.
        auto rel = normalise(path);
        return rel && files.count(*rel);
    }
    std::string describe() const override { return "memory"; }
};

class WorldAssetsTest : public testing_support::WorldTest {};

TEST_F(WorldAssetsTest, EveryAssetComesThroughTheWorldsReader) {
    auto mem = std::make_unique<MemoryAssets>();
    mem->files["gameplay/levels.json"] = R"({"levels": [1, 2]})";
    // The World takes ownership in the next line. This plain pointer stays usable for the final
    // check as long as the World keeps the reader.
    auto* reader = mem.get();
    world->setAssetReader(std::move(mem));
    auto json = assets::loadJson(*world, "/gameplay/levels.json");
    ASSERT_TRUE(json);
    EXPECT_EQ((*json)["levels"].size(), 2u);
    LogCapture log;
    EXPECT_FALSE(assets::loadText(*world, "gameplay/none.json"));
    EXPECT_TRUE(log.contains("Missing asset gameplay/none.json"));
    // One hit and one miss: each load asked the reader exactly once, and the miss was not retried.
    EXPECT_EQ(reader->asked.size(), 2u);
}

}  // namespace

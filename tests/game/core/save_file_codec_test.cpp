// The save file's bytes: the exact layout of a default record, records of other writers, and
// every way a damaged file can go wrong.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>

#include "engine/core/files.h"
#include "game/core/SaveFileCodec.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes testData(const std::string& name) {
    auto b = eng::files::readFile(std::string(SIDESTREET_TEST_DATA) + "/" + name);
    EXPECT_TRUE(b) << "missing test file " << name;
    // A missing file gives empty bytes, so the calling test fails on its comparison instead of
    // reading an empty optional.
    return b ? *b : Bytes{};
}

// Offsets inside a record written by our writer.
size_t find(const Bytes& b, const std::string& text) {
    auto it = std::search(b.begin(), b.end(), text.begin(), text.end());
    // If the text does not occur, the result is the size of the data, one past the last valid
    // index.
    return static_cast<size_t>(it - b.begin());
}
size_t valuesOffset(const Bytes& b) {
    // The values fill the 22 bytes just before the single closing byte. A change to the type or
    // number of members changes this 22 and the offset of the bools used below.
    return b.size() - 1 - 22;
}

TEST(SaveFileCodec, DefaultRecordMatchesTheGoldenFileByteForByte) {
    EXPECT_EQ(savefile::encode(PlayerSaveData{}), testData("save_default.data"));
}

TEST(SaveFileCodec, RoundTripKeepsAllTenValuesAndWritesBoolsAsOneByte) {
    PlayerSaveData d;
    // A negative amount shows that the sign survives.
    d.Currency = -42;
    d.UnlockedLevels = 10;
    d.RewardNumToClaim = 3;
    d.MusicLevel = 0.3f;
    d.SFXLevel = 0.0f;
    d.UseVibration = true;
    d.TutorialCompleted = true;
    d.RatedAlready = true;
    Bytes b = savefile::encode(d);
    auto r = savefile::decode(b);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_TRUE(r.warnings.empty());
    EXPECT_EQ(r.data, d);
    // The five bools are the last of the 22 value bytes, so they start 17 bytes in.
    size_t bools = valuesOffset(b) + 17;
    // The two zeros are RemoveAds and FirstDailyRewardClaimed, the flags left unset above; this
    // also fixes the order of the flags in the file.
    EXPECT_EQ(Bytes(b.begin() + bools, b.begin() + bools + 5), (Bytes{1, 0, 0, 1, 1}));
    EXPECT_EQ(b.back(), 11);
}

TEST(SaveFileCodec, ReadsARecordOfAForeignWriterWithAnotherLibraryName) {
    auto r = savefile::decode(testData("save_foreign.data"));
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.data.Currency, 123456);
    EXPECT_EQ(r.data.UnlockedLevels, 7);
    EXPECT_EQ(r.data.RewardNumToClaim, 2);
    EXPECT_FLOAT_EQ(r.data.MusicLevel, 0.25f);
    EXPECT_FLOAT_EQ(r.data.SFXLevel, 0.75f);
    EXPECT_TRUE(r.data.UseVibration);
    EXPECT_FALSE(r.data.RemoveAds);
    EXPECT_TRUE(r.data.FirstDailyRewardClaimed);
    EXPECT_TRUE(r.data.TutorialCompleted);
    EXPECT_FALSE(r.data.RatedAlready);
}

// Every cut of a good file is rejected as a whole (run under the sanitizers, this also shows
// that no cut makes the reader look past the end).
TEST(SaveFileCodec, EveryTruncationIsRejected) {
    Bytes good = savefile::encode(PlayerSaveData{});
    // Starts with no bytes at all and stops one byte short of the complete file, which would be
    // valid.
    for (size_t n = 0; n < good.size(); ++n) {
        Bytes cut(good.begin(), good.begin() + static_cast<long>(n));
        auto r = savefile::decode(cut.data(), cut.size());
        EXPECT_FALSE(r.ok) << "accepted a file cut to " << n << " bytes";
        EXPECT_FALSE(r.error.empty());
        // A rejected file must leave the result at its defaults, so no half-read record reaches a
        // caller.
        EXPECT_EQ(r.data, PlayerSaveData{});
    }
    EXPECT_FALSE(savefile::decode(nullptr, 0).ok);
}

// A builder for hand-made streams: a header, the library, then a class record whose members
// the case chooses.
struct Member {
    std::string name;
    uint8_t primitive;
    Bytes value;
};

// One length byte is enough only for texts below 128 characters; longer ones would need a prefix
// of several bytes.
Bytes str(const std::string& s) {
    Bytes b;
    b.push_back(static_cast<uint8_t>(s.size()));
    for (char c : s) b.push_back(static_cast<uint8_t>(c));
    return b;
}
// Copies the machine's own byte order, which matches the stream on a little-endian host.
Bytes i32(int32_t v) {
    Bytes b(4);
    std::memcpy(b.data(), &v, 4);
    return b;
}
Bytes f32(float v) {
    Bytes b(4);
    std::memcpy(b.data(), &v, 4);
    return b;
}
void put(Bytes& out, const Bytes& more) {
    for (uint8_t v : more) out.push_back(v);
}

Bytes stream(const std::vector<Member>& members, const std::string& className = "PlayerSaveData") {
    Bytes b{0};
    // One byte and four 32-bit numbers make a header of 17 bytes, the length used by the
    // header-only case further down.
    put(b, i32(1)), put(b, i32(-1)), put(b, i32(1)), put(b, i32(0));
    b.push_back(12), put(b, i32(2)), put(b, str("Other.Game, Version=2.0"));
    b.push_back(5), put(b, i32(1)), put(b, str(className)), put(b, i32(static_cast<int32_t>(members.size())));
    // Names, type bytes, primitive codes and values follow as separate runs in the same member
    // order. A value is therefore matched to its name by position, and a wrong code shifts where
    // the later values are read.
    for (auto& m : members) put(b, str(m.name));
    for (size_t i = 0; i < members.size(); ++i) b.push_back(0);
    for (auto& m : members) b.push_back(m.primitive);
    put(b, i32(2));
    for (auto& m : members) put(b, m.value);
    b.push_back(11);
    return b;
}

TEST(SaveFileCodec, MembersAreTakenByNameInAnyOrderWithTheRestAtDefaults) {
    auto r = savefile::decode(stream({{"Extra", 8, i32(9)},
                                      {"UseVibration", 1, {1}},
                                      {"Currency", 8, i32(700)},
                                      {"MusicLevel", 6, {0, 0, 0, 0, 0, 0, 0xE0, 0x3F}},  // double 0.5
                                      {"UnlockedLevels", 2, {4}}}));                      // a byte
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.data.Currency, 700);
    EXPECT_EQ(r.data.UnlockedLevels, 4);
    EXPECT_FLOAT_EQ(r.data.MusicLevel, 0.5f);
    EXPECT_TRUE(r.data.UseVibration);
    EXPECT_FLOAT_EQ(r.data.SFXLevel, 1.0f);
    // Four of the ten members are present. "Extra" is skipped and adds no warning, so only the six
    // absent ones count.
    EXPECT_EQ(r.warnings.size(), 6u);  // six members missing
}

TEST(SaveFileCodec, MembersOfTheWrongTypeKeepTheirDefaults) {
    // Five members have a value that cannot be used and five are absent, which makes the ten
    // warnings. The int64 has its fifth byte set and so is 4294967296, beyond an int32. The NaN
    // has the right type but is still refused.
    auto r = savefile::decode(stream({{"Currency", 11, f32(5.5f)},                      // float for an int
                                      {"UnlockedLevels", 9, {0, 0, 0, 0, 1, 0, 0, 0}},  // int64 too big
                                      {"MusicLevel", 18, str("loud")},                  // text for a float
                                      {"SFXLevel", 11, f32(std::nanf(""))},
                                      {"UseVibration", 8, i32(1)}}));  // int for a bool
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.data, PlayerSaveData{});
    EXPECT_EQ(r.warnings.size(), 10u);
}

TEST(SaveFileCodec, MalformedStreamsAreRejectedWithAReason) {
    const Bytes good = savefile::encode(PlayerSaveData{});
    // Steps back over the one-byte length in front of the library name.
    const size_t library = find(good, "Sidestreet") - 1;  // the length prefix
    // Steps back over the name's length byte, a 32-bit number and the record's type byte, the same
    // layout that stream() writes.
    const size_t classRecord = find(good, "PlayerSaveData") - 5 - 1;
    // The class name has 14 characters and the member count follows directly after it.
    const size_t memberCount = find(good, "PlayerSaveData") + 14;
    struct Case {
        const char* name;
        std::function<Bytes()> make;
    };
    const Case cases[] = {
        {"empty", [] { return Bytes{}; }},
        {"garbage",
         [] { return Bytes{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', 0xFF, 0x00, 0x7F}; }},
        {"all 0xFF", [] { return Bytes(301, 0xFF); }},
        {"a header and nothing else", [&] { return Bytes(good.begin(), good.begin() + 17); }},
        {"wrong version",
         [&] {
             Bytes b = good;
             // Byte 9 is the lowest byte of the third header number: one byte, then two numbers of
             // four bytes come before it.
             b[9] = 2;
             return b;
         }},
        {"wrong record type instead of the class",
         [&] {
             Bytes b = good;
             b[classRecord] = 4;
             return b;
         }},
        {"an array record as the root",
         [&] {
             // Keeps the header and the library intact, so the reader gets as far as the root
             // record before it meets the wrong kind.
             Bytes b(good.begin(), good.begin() + static_cast<long>(classRecord));
             b.push_back(16);
             put(b, i32(1));
             put(b, i32(0));
             b.push_back(11);
             return b;
         }},
        {"huge length prefix",
         [&] {
             Bytes b = good;
             b[library] = 0xFF;
             // Each prefix byte carries seven bits, lowest first. FF FF FF FF 07 therefore reads
             // as 2147483647, far more than the data holds.
             b.insert(b.begin() + static_cast<long>(library) + 1, {0xFF, 0xFF, 0xFF, 0x07});
             return b;
         }},
        {"length prefix longer than five bytes",
         [&] {
             Bytes b = good;
             b[library] = 0x80;
             // Together with the byte set above this makes six prefix bytes, while a 32-bit length
             // needs at most five.
             b.insert(b.begin() + static_cast<long>(library) + 1, {0x80, 0x80, 0x80, 0x80, 0x01});
             return b;
         }},
        {"huge member count",
         [&] {
             Bytes b = good;
             // The largest int32, a count no file of this size could hold.
             auto n = i32(0x7FFFFFFF);
             std::copy(n.begin(), n.end(), b.begin() + static_cast<long>(memberCount));
             return b;
         }},
        {"negative member count",
         [&] {
             Bytes b = good;
             auto n = i32(-3);
             std::copy(n.begin(), n.end(), b.begin() + static_cast<long>(memberCount));
             return b;
         }},
        {"unknown primitive type",
         [] {
             // The value is a well-formed four-byte number, so the code 4 is the only thing wrong.
             return stream({{"Currency", 4, i32(1)}});
         }},
        {"another class at the root",
         [] {
             // The stream is otherwise valid; only the class name is different.
             return stream({{"Currency", 8, i32(1)}}, "Settings");
         }},
        {"no MessageEnd",
         [&] {
             Bytes b = good;
             // The length stays the same, so this tests the closing marker itself, unlike the
             // truncation test.
             b.back() = 0;
             return b;
         }},
    };
    for (const auto& c : cases) {
        Bytes b = c.make();
        auto r = savefile::decode(b.data(), b.size());
        EXPECT_FALSE(r.ok) << c.name;
        EXPECT_FALSE(r.error.empty()) << c.name;
        // As with truncated files, nothing read before the error may show in the result.
        EXPECT_EQ(r.data, PlayerSaveData{}) << c.name;
    }
}

TEST(SaveFileCodec, ANamespacedClassNameIsAccepted) {
    // The namespace in front of the class name is ignored, while a different name such as
    // "Settings" above is refused.
    auto r = savefile::decode(stream({{"Currency", 8, i32(5)}}, "Game.Save.PlayerSaveData"));
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.data.Currency, 5);
}

}  // namespace

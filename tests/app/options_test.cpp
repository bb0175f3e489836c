/*
 * Checks the command-line parser and the choice of data folder. The tests pass flags through one
 * helper and look at the parsed fields, or at the error text, which is empty on success and filled
 * on bad input. The folder test also changes a process-wide environment variable, so it saves the
 * old value first and puts it back at the end.
 */
#include "app/options.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/files.h"

namespace {

// Puts a program name in front, since parsing expects the argument layout of main(). The list is
// taken by value, so the insertion stays local. No null pointer follows the last argument, so the
// count is what bounds the parsing.
AppOptions parse(std::vector<const char*> args) {
    args.insert(args.begin(), "sidestreet");
    return parseOptions(static_cast<int>(args.size()), const_cast<char**>(args.data()));
}

TEST(Options, ReadsTheDocumentedFlags) {
    auto o = parse({"--headless", "--seconds", "12", "--data", "/tmp/x", "--scene", "GamePlay", "--set",
                    "ads.fill_rate=0", "--screenshot", "a.png", "--after", "2.5", "--width", "800"});
    EXPECT_TRUE(o.error.empty()) << o.error;
    EXPECT_TRUE(o.headless);
    EXPECT_DOUBLE_EQ(o.seconds, 12);
    EXPECT_EQ(o.dataDir, "/tmp/x");
    EXPECT_EQ(o.scene, "GamePlay");
    EXPECT_EQ(o.settings, std::vector<std::string>{"ads.fill_rate=0"});
    EXPECT_EQ(o.screenshot, "a.png");
    EXPECT_DOUBLE_EQ(o.screenshotAfter, 2.5);
    EXPECT_EQ(o.width, 800);
}

TEST(Options, PhoneScreensAndTheEsContext) {
    struct Case {
        const char* value;
        int w, h;
        float dpi;
    } cases[] = {
        {"2340x1080@440", 2340, 1080, 440}, {"1600x720@320", 1600, 720, 320}, {"1280x720", 1280, 720, 160}};
    for (auto c : cases) {
        auto o = parse({"--phone", c.value});
        EXPECT_TRUE(o.error.empty()) << c.value << ": " << o.error;
        EXPECT_EQ(o.phoneWidth, c.w);
        EXPECT_EQ(o.phoneHeight, c.h);
        EXPECT_FLOAT_EQ(o.phoneDpi, c.dpi);
        EXPECT_TRUE(o.gles) << "a phone draws through GL ES";
    }
    // In order: no height, no width, an empty density, a zero density, a screen too small,
    // trailing letters and a negative width.
    for (auto bad : {"2340", "x1080", "2340x1080@", "2340x1080@0", "20x10@440", "2340x1080@440dpi", "-5x720"})
        EXPECT_FALSE(parse({"--phone", bad}).error.empty()) << bad;
    EXPECT_TRUE(parse({"--gles"}).gles);
    EXPECT_FALSE(parse({}).gles);
}

// Pins the precedence of the sources. With the variable unset, --data beats the platform folder,
// which counts only when the second argument is true and the callback returns a non-empty path;
// otherwise the desktop default applies. The variable, once set, beats the platform folder too.
TEST(Options, DataFolderOnDesktopsAndPhones) {
    auto platform = [] { return std::string("/data/user/0/com.sidestreet.game/files"); };
    const char* old = std::getenv("SIDESTREET_DATA_DIR");
    // Copied at once, because the pointer from getenv may no longer be valid after the variable is
    // changed.
    std::string saved = old ? old : "";
    // Cleared before the first check, so a value inherited from the shell cannot decide the
    // results.
    unsetenv("SIDESTREET_DATA_DIR");
    std::string desktop = eng::files::defaultPersistentDataPath();
    EXPECT_EQ(dataFolderFor(parse({"--data", "/tmp/d"}), true, platform), "/tmp/d");
    EXPECT_EQ(dataFolderFor(parse({}), true, platform), platform());
    EXPECT_EQ(dataFolderFor(parse({}), false, platform), desktop);
    EXPECT_EQ(dataFolderFor(parse({}), true, [] { return std::string(); }), desktop) << "no platform folder";
    setenv("SIDESTREET_DATA_DIR", "/tmp/env", 1);
    EXPECT_EQ(dataFolderFor(parse({}), true, platform), "/tmp/env");
    // Tests the pointer, not the text, so a variable that was set but empty is restored as empty
    // rather than removed.
    if (old)
        setenv("SIDESTREET_DATA_DIR", saved.c_str(), 1);
    else
        unsetenv("SIDESTREET_DATA_DIR");
}

// The two huge integers are 2^32 + 1 and 2^64 + 1: cut to 32 or 64 bits, both would become a
// plausible 1, so the parser has to notice the overflow. NaN needs its own care because
// comparisons such as x < 0 are false for it. "12x" begins with a valid number, so the whole text
// must be consumed.
TEST(Options, RejectsBadInputWithAReason) {
    for (auto args : std::vector<std::vector<const char*>>{{"--seconds"},
                                                           {"--seconds", "soon"},
                                                           {"--seconds", "-1"},
                                                           {"--width", "0"},
                                                           {"--frame-time", "5"},
                                                           {"--set", "novalue"},
                                                           {"--bogus"},
                                                           // numbers that would hang or overflow the run
                                                           {"--frame-time", "nan"},
                                                           {"--frame-time", "1e-30"},
                                                           {"--frame-time", "0"},
                                                           {"--seconds", "nan"},
                                                           {"--seconds", "inf"},
                                                           {"--seconds", "1e300"},
                                                           {"--after", "nan"},
                                                           {"--after", "-inf"},
                                                           {"--width", "4294967297"},
                                                           {"--height", "99999"},
                                                           {"--seed", "18446744073709551617"},
                                                           {"--seconds", "12x"}}) {
        // Asks for some error text without fixing its wording; a failure prints the flag, though
        // not the value that got through.
        EXPECT_FALSE(parse(args).error.empty()) << args[0];
    }
    EXPECT_NE(usage().find("--headless"), std::string::npos);
}

}  // namespace

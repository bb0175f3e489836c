// The real game in a window: a screenshot of the boot scene is a PNG of the window's size that
// shows something (the loading indicator), not an empty frame. Needs a display (Xvfb in CI).
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/support/fixture.h"

namespace {

class WindowTest : public ::testing::TestWithParam<bool> {};

TEST_P(WindowTest, ScreenshotOfTheBootSceneShowsTheIndicator) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    std::string dir = testing_support::freshDataFolder();
    std::string context = GetParam() ? " --gles" : "";
    std::string png = dir + "/boot.png";
    // Mesa's software renderer keeps JIT-compiled shader memory until exit, which the leak
    // checker of the sanitizer build reports from code that is not ours.
    std::string cmd = "ASAN_OPTIONS=detect_leaks=0 " + std::string(SIDESTREET_GAME_BINARY) + " --data '" +
                      dir + "/data' --width 960 --height 540" + context + " --screenshot '" + png +
                      "' --after 1.5 > '" + dir + "/out.txt' 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    int w = 0, h = 0, n = 0;
    unsigned char* px = stbi_load(png.c_str(), &w, &h, &n, 4);
    ASSERT_NE(px, nullptr) << "not a readable PNG";
    EXPECT_EQ(w, 960);
    EXPECT_EQ(h, 540);
    // The indicator is light text on the dark boot screen, in the middle band of the window.
    long bright = 0, dark = 0;
    for (int y = h / 4; y < h * 3 / 4; ++y)
        for (int x = w / 4; x < w * 3 / 4; ++x) {
            const unsigned char* p = px + (static_cast<size_t>(y) * w + x) * 4;
            int l = (p[0] * 3 + p[1] * 6 + p[2]) / 10;
            bright += l > 200;
            dark += l < 60;
        }
    stbi_image_free(px);
    EXPECT_GT(bright, 200) << "no text drawn";
    EXPECT_GT(dark, 1000) << "no background";
    std::ifstream out(dir + "/out.txt");
    std::string log((std::istreambuf_iterator<char>(out)), std::istreambuf_iterator<char>());
    EXPECT_NE(log.find(GetParam() ? "Drawing with OpenGL ES 3" : "(Core Profile)"), std::string::npos) << log;
    std::filesystem::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Contexts, WindowTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "GLES30" : "GL33"; });

}  // namespace

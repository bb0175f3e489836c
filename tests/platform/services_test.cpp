// Outside programs start without a shell: the address reaches the program as one argument.
#include "engine/platform/services.h"

#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "tests/support/fixture.h"

namespace {

TEST(ServicesTest, LaunchPassesTheAddressAsOneArgumentWithoutAShell) {
    namespace fs = std::filesystem;
    fs::path dir = testing_support::freshDataFolder();
    // Spaces, a semicolon and $() would split or run something under a shell.
    fs::path target = dir / "a b;touch $(echo hacked)";
    ASSERT_TRUE(eng::launchDetached("touch", target.string()));
    for (int i = 0; i < 200 && !fs::exists(target); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(fs::exists(target));
    EXPECT_FALSE(fs::exists(dir / "hacked"));
    EXPECT_FALSE(fs::exists("hacked"));
    fs::remove_all(dir);
}

}  // namespace

namespace {

TEST(ServicesTest, VibrationWithoutADeviceIsCountedAndLoggedOnce) {
    eng::Haptics haptics;
    haptics.open();
    if (haptics.hasDevice()) GTEST_SKIP() << "this machine has a haptic device";
    eng::Application app;
    haptics.install(app);
    eng::LogCapture log;
    app.vibrate();
    app.vibrate();
    EXPECT_EQ(app.vibrationCount(), 2);
    EXPECT_EQ(log.count("No vibration device; vibrations are counted only"), 1);
}

}  // namespace

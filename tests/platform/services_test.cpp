// Outside programs start without a shell: the address reaches the program as one argument.
#include "engine/platform/services.h"

#include <chrono>
#include <filesystem>
#include <thread>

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

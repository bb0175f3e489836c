// Progress that survives being killed at any moment: a child process plays a run that earns
// coins and unlocks a car every frame (the save record and the preference file both written),
// and is killed at a random point; every restart must find at least the coins and unlocks the
// child had reported as saved, and never a damaged record.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <sstream>
#include <string>
#include <thread>

#include "tests/game/game_fixture.h"

namespace {

constexpr int kCoinsPerFrame = 10;

// The child: plays until killed, reporting "coins unlocks" after each durable frame.
[[noreturn]] void playAndReport(const std::string& dataPath, int out) {
    eng::WorldConfig cfg;
    cfg.persistentDataPath = dataPath;
    eng::World world(cfg);
    scenes::registerAll(world);
    DataHolder::Instance = nullptr;
    world.instantiate("DataSaver");
    DataHolder* holder = DataHolder::Instance;
    if (!holder) _exit(3);
    int unlocks = 0;
    while (world.prefs().hasKey("CarPrice" + std::to_string(unlocks))) ++unlocks;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < end) {
        holder->AddCurrency(kCoinsPerFrame);  // saved before it returns
        world.prefs().setInt("CarPrice" + std::to_string(unlocks), 1);
        world.step(1.0f / 60);  // the frame's preference write
        ++unlocks;
        const std::string line =
            std::to_string(holder->GData.Currency) + " " + std::to_string(unlocks) + "\n";
        if (::write(out, line.data(), line.size()) < 0) _exit(4);
    }
    _exit(0);
}

class KillDuringSaveTest : public GameTest {};

TEST_F(KillDuringSaveTest, EveryRestartFindsTheLastDurableCoinsAndUnlocks) {
    std::mt19937 random(17);
    int lastCoins = 0, lastUnlocks = 0;
    for (int round = 0; round < 16; ++round) {
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeFds[0]);
            playAndReport(dataPath, pipeFds[1]);
        }
        ::close(pipeFds[1]);
        std::this_thread::sleep_for(
            std::chrono::milliseconds(std::uniform_int_distribution<int>(5, 120)(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself (status " << status << ")";
        std::string reports;
        char buf[4096];
        for (ssize_t n; (n = ::read(pipeFds[0], buf, sizeof buf)) > 0;)
            reports.append(buf, static_cast<size_t>(n));
        ::close(pipeFds[0]);
        // The last whole line is the last frame known to be on disk.
        std::istringstream lines(reports);
        for (std::string line; std::getline(lines, line);) {
            if (lines.eof()) break;  // a torn last line was not reported whole
            std::istringstream(line) >> lastCoins >> lastUnlocks;
        }

        relaunch();
        eng::LogCapture log;
        DataHolder* h = makeHolder();
        ASSERT_NE(h, nullptr);
        const int coins = h->GData.Currency;
        // At least what was reported; at most one more frame that landed without its report.
        EXPECT_GE(coins, lastCoins) << "round " << round;
        EXPECT_LE(coins, lastCoins + kCoinsPerFrame) << "round " << round;
        for (int i = 0; i < lastUnlocks; ++i)
            ASSERT_EQ(world->prefs().getInt("CarPrice" + std::to_string(i)), 1)
                << "round " << round << " car " << i;
        EXPECT_FALSE(log.contains("damaged")) << "round " << round;
        EXPECT_FALSE(log.contains("could not be read")) << "round " << round;
        lastCoins = coins;
        while (world->prefs().hasKey("CarPrice" + std::to_string(lastUnlocks))) ++lastUnlocks;
        relaunch();  // the next child starts on the folder as it is
    }
    EXPECT_GT(lastCoins, 0) << "no frame was ever saved";
}

}  // namespace

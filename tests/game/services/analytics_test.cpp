/*
 * Checks what the LogEvent helpers leave on disk by reading the analytics event file back. Each
 * test logs through LogEvent, then names() parses the file line by line and the resulting list is
 * compared in order, so both the text and the sequence of events count.
 */
#include "engine/sdk/analytics.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/files.h"
#include "game/services/LogEvent.h"
#include "tests/support/fixture.h"

class AnalyticsTest : public testing_support::WorldTest {
  protected:
    // An unreadable file gives an empty list, so the caller's comparison reports the failure.
    // Otherwise each line has to be a complete JSON object, as parse throws on anything else.
    std::vector<std::string> names() {
        std::vector<std::string> out;
        auto text = eng::files::readText(sdk::analytics::eventsFilePath(*world));
        if (!text) return out;
        std::stringstream in(*text);
        std::string line;
        while (std::getline(in, line)) {
            auto j = nlohmann::json::parse(line);
            EXPECT_TRUE(j["timestamp"].is_string());
            out.push_back(j["name"].get<std::string>());
        }
        return out;
    }
};

TEST_F(AnalyticsTest, LevelEventNames) {
    frame();  // makes this World the current one
    LogEvent::MissionOrLevelCompletedEventLog("Drift", 12);
    // An empty first argument leaves two underscores side by side: LevelStarted__Level_1.
    LogEvent::MissionOrLevelStartedEventLog("", 1);
    LogEvent::MissionOrLevelFailEventLog("CheckPoint", 0);
    LogEvent::MissionOrLevelFailEventLog("PickDrop", -3);
    // The newline has to be escaped in the file, since a raw one would split the record in two and
    // break the line-wise parse.
    LogEvent::LogGAEvent("Plain \"quoted\"\nname");
    EXPECT_EQ(names(), (std::vector<std::string>{"LevelComplete_Drift_Level_12", "LevelStarted__Level_1",
                                                 "LevelFail_CheckPoint_Level_0",
                                                 "LevelFail_PickDrop_Level_-3", "Plain \"quoted\"\nname"}));
}

TEST_F(AnalyticsTest, EventsAreAppendedAcrossRuns) {
    LogEvent::LogGAEvent(*world, "first");
    // Keeps the data folder, so the second world appends to the first one's file.
    makeWorld(true);
    LogEvent::LogGAEvent(*world, "second");
    EXPECT_EQ(names(), (std::vector<std::string>{"first", "second"}));
}

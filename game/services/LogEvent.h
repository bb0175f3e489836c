#pragma once
// Analytics events by name: a plain event and three level events whose names carry the mode
// and the level number. Each sends exactly one event without parameters.
#include <string>

namespace eng {
class World;
}

class LogEvent {
  public:
    static void LogGAEvent(const std::string& log);
    static void MissionOrLevelStartedEventLog(const std::string& GameMode, int LevelNumber);
    static void MissionOrLevelFailEventLog(const std::string& GameMode, int LevelNumber);
    static void MissionOrLevelCompletedEventLog(const std::string& GameMode, int LevelNumber);

    // The same on an explicit World (tests, tools).
    static void LogGAEvent(eng::World& world, const std::string& log);
};

/*
 * Builds event names and hands them to the analytics SDK. The three level helpers go through the
 * one-argument LogGAEvent, which looks up the current World on each call; with none running, the
 * event is dropped with a warning, not queued for later.
 */
#include "game/services/LogEvent.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/sdk/analytics.h"

void LogEvent::LogGAEvent(eng::World& world, const std::string& log) {
    sdk::analytics::logEvent(world, log);
}

void LogEvent::LogGAEvent(const std::string& log) {
    eng::World* world = eng::World::current();
    if (!world) {
        eng::Log::warning("Analytics event dropped: no game world is running");
        return;
    }
    LogGAEvent(*world, log);
}

// Mode "Race" with level 3 sends "LevelStarted_Race_Level_3"; the number goes in as given, without
// an offset.
void LogEvent::MissionOrLevelStartedEventLog(const std::string& GameMode, int LevelNumber) {
    LogGAEvent("LevelStarted_" + GameMode + "_Level_" + std::to_string(LevelNumber));
}

void LogEvent::MissionOrLevelFailEventLog(const std::string& GameMode, int LevelNumber) {
    LogGAEvent("LevelFail_" + GameMode + "_Level_" + std::to_string(LevelNumber));
}

void LogEvent::MissionOrLevelCompletedEventLog(const std::string& GameMode, int LevelNumber) {
    LogGAEvent("LevelComplete_" + GameMode + "_Level_" + std::to_string(LevelNumber));
}

#pragma once
// The analytics service, local: every event is one JSON line {"name": ..., "timestamp": ...}
// appended to "analytics-events.jsonl" in the persistent data folder (UTC, ISO 8601).
#include <string>

namespace eng {
class World;
}

namespace sdk::analytics {

inline constexpr const char* kEventsFile = "analytics-events.jsonl";

void logEvent(eng::World& world, const std::string& name);
std::string eventsFilePath(eng::World& world);

}  // namespace sdk::analytics

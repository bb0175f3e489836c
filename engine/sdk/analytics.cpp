/*
 * Turns a named event into one timestamped JSON line and appends it to the events file. The time
 * comes from the clock of the world's Services, and a failed append is only logged, so the caller
 * gets no error.
 */
#include "engine/sdk/analytics.h"

#include <chrono>
#include <ctime>
#include <nlohmann/json.hpp>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/sdk/services.h"

namespace sdk::analytics {

namespace {

std::string isoUtc(std::chrono::system_clock::time_point t) {
    auto secs = std::chrono::system_clock::to_time_t(t);
    // Adding 1000 to a negative remainder keeps this field within 000 to 999. A time 1234567 ms
    // after the epoch prints as 1970-01-01T00:20:34.567Z.
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count() % 1000;
    std::tm tm{};
    gmtime_r(&secs, &tm);
    char buf[80];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900, tm.tm_mon + 1,
                  tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(ms < 0 ? ms + 1000 : ms));
    return buf;
}

}  // namespace

std::string eventsFilePath(eng::World& world) {
    return eng::files::join(world.app().persistentDataPath(), kEventsFile);
}

void logEvent(eng::World& world, const std::string& name) {
    auto& s = Services::of(world);
    // The replace handler below swaps invalid UTF-8 for a replacement character, where the default
    // handler would throw.
    nlohmann::json line{{"name", name}, {"timestamp", isoUtc(s.now())}};
    // Names come from the game's own data, but dump() escapes whatever they hold, so a line
    // always stays one valid JSON object.
    if (!eng::files::appendLine(eventsFilePath(world),
                                line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)))
        eng::Log::warning("Analytics: could not append to " + std::string(kEventsFile));
}

}  // namespace sdk::analytics

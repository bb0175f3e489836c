/*
 * Converts instants to local-time text and back, to a 64-bit tick value, and turns a number of
 * seconds into countdown text. format() and parse() mirror each other field by field, so a change
 * to one pattern needs the same change in the other.
 */
#include "game/menu/RewardClock.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace rewardclock {

DateTime now() {
    return std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
}

DateTime earliest() {
    return std::chrono::sys_days{std::chrono::year{1} / 1 / 1};
}

std::string format(DateTime t) {
    std::time_t tt = static_cast<std::time_t>(t.time_since_epoch().count());
    std::tm local{};
    localtime_r(&tt, &local);
    // Hours 0 and 12 both print as 12, and 13 prints as 1; the AM or PM suffix tells them apart.
    int hour12 = local.tm_hour % 12 == 0 ? 12 : local.tm_hour % 12;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%d/%d/%04d %d:%02d:%02d %s", local.tm_mon + 1, local.tm_mday,
                  local.tm_year + 1900, hour12, local.tm_min, local.tm_sec, local.tm_hour < 12 ? "AM" : "PM");
    return buf;
}

std::optional<DateTime> parse(const std::string& text) {
    int mon = 0, day = 0, year = 0, hour = 0, min = 0, sec = 0, used = 0;
    char ampm[3] = {};
    // %n stores the characters consumed and does not count towards the 7 fields; comparing it with
    // the text's length rejects trailing characters.
    if (std::sscanf(text.c_str(), "%d/%d/%d %d:%d:%d %2s%n", &mon, &day, &year, &hour, &min, &sec, ampm,
                    &used) != 7 ||
        static_cast<size_t>(used) != text.size())
        return std::nullopt;
    std::string half(ampm);
    if ((half != "AM" && half != "PM") || mon < 1 || mon > 12 || day < 1 || day > 31 || year < 1970 ||
        hour < 1 || hour > 12 || min < 0 || min > 59 || sec < 0 || sec > 60)
        return std::nullopt;
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = mon - 1;
    local.tm_mday = day;
    // 12 AM gives 0, 12 PM gives 12 and 11 PM gives 23.
    local.tm_hour = hour % 12 + (half == "PM" ? 12 : 0);
    local.tm_min = min;
    local.tm_sec = sec;
    // A negative value makes mktime work out itself whether daylight saving applies on that date.
    local.tm_isdst = -1;
    std::time_t tt = std::mktime(&local);
    if (tt == static_cast<std::time_t>(-1)) return std::nullopt;
    return DateTime{std::chrono::seconds{tt}};
}

int64_t toBinary(DateTime t) {
    constexpr int64_t kTicksPerSecond = 10'000'000;
    constexpr int64_t kEpochTicks = 621'355'968'000'000'000;  // 1970-01-01 in ticks since year 1
    // For earliest() the count is -62,135,596,800 seconds, which cancels the epoch offset and
    // gives 0 ticks.
    const int64_t ticks = kEpochTicks + static_cast<int64_t>(t.time_since_epoch().count()) * kTicksPerSecond;
    return static_cast<int64_t>(static_cast<uint64_t>(ticks) | (uint64_t{1} << 63));
}

std::string countdownText(float seconds) {
    // Beyond 1e15 s the parts no longer fit the arithmetic below; no real countdown gets there.
    const double t = seconds > 0 ? std::min(static_cast<double>(seconds), 1e15) : 0.0;
    // Hours wrap at 48, not 24, so a full day reads 24:00:00; 90061 seconds reads 25:01:01.
    const long long hours = static_cast<long long>(std::floor(t / 3600)) % 48;
    const long long minutes = static_cast<long long>(std::floor(t / 60)) % 60;
    const long long secs = static_cast<long long>(std::floor(t)) % 60;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", hours, minutes, secs);
    return buf;
}

}  // namespace rewardclock

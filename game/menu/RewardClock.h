#pragma once
// Local date and time for the daily reward: the text form kept in the preference store, its
// parsing, and the 64-bit date value written at quit.
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace rewardclock {

// An instant, to the second. The earliest value stands for "never claimed".
using DateTime = std::chrono::sys_seconds;
using Clock = std::function<DateTime()>;

DateTime now();
DateTime earliest();

// The general date-and-time text in local time, as "12/22/2026 11:03:46 PM".
std::string format(DateTime t);
// Reads the text written by format(); nullopt when it is not such a text.
std::optional<DateTime> parse(const std::string& text);

// Ticks of 100 ns since 1 January of year 1 (UTC), with the top bit marking a local time.
int64_t toBinary(DateTime t);

// "hh:mm:ss" of a countdown; a countdown that ran past zero reads 00:00:00.
std::string countdownText(float seconds);

}  // namespace rewardclock

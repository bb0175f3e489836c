/*
 * Sends each log line to stderr and to the registered sinks, using one process-wide state guarded
 * by a mutex. Writing works on a snapshot of that state, so callbacks run without the lock.
 * LogCapture is a sink registered for the lifetime of an object.
 */
#include "engine/core/log.h"

#include <cstdio>
#include <map>

namespace eng {
namespace {
struct LogState {
    std::mutex mutex;
    std::map<int, Log::Sink> sinks;
    int nextId = 1;
    bool toStderr = true;
    std::function<std::string()> prefix;
};
LogState& state() {
    // Built on first use, so logging also works from static initialisers elsewhere.
    static LogState s;
    return s;
}
const char* levelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "info";
}
}  // namespace

void Log::write(LogLevel level, std::string_view text) {
    auto& s = state();
    std::map<int, Sink> sinks;
    std::function<std::string()> prefix;
    bool toStderr;
    {
        // The lock covers only the copying. A sink or prefix that itself logs or adds a sink would
        // otherwise block on this non-recursive mutex. A sink added during a write first sees the
        // next line.
        std::lock_guard lock(s.mutex);
        sinks = s.sinks;
        prefix = s.prefix;
        toStderr = s.toStderr;
    }
    LogLine line{level, std::string(text)};
    if (toStderr) {
        std::string pre = prefix ? prefix() : std::string();
        std::fprintf(stderr, "%s[%s] %s\n", pre.c_str(), levelName(level), line.text.c_str());
    }
    // The map is ordered by id, so sinks run in the order they were added.
    for (auto& [id, sink] : sinks) sink(line);
}

void Log::setPrefix(std::function<std::string()> prefix) {
    std::lock_guard lock(state().mutex);
    state().prefix = std::move(prefix);
}

void Log::setStderrEnabled(bool enabled) {
    std::lock_guard lock(state().mutex);
    state().toStderr = enabled;
}

int Log::addSink(Sink sink) {
    std::lock_guard lock(state().mutex);
    int id = state().nextId++;
    state().sinks[id] = std::move(sink);
    return id;
}

void Log::removeSink(int id) {
    std::lock_guard lock(state().mutex);
    state().sinks.erase(id);
}

LogCapture::LogCapture() {
    // The sink captures this, so the object must stay at one address.
    id_ = Log::addSink([this](const LogLine& line) { lines_.push_back(line); });
}
LogCapture::~LogCapture() { Log::removeSink(id_); }

int LogCapture::count(std::string_view text) const {
    int n = 0;
    // Compares the whole text; contains is the one that accepts a fragment.
    for (auto& l : lines_) n += (l.text == text);
    return n;
}
int LogCapture::count(LogLevel level, std::string_view text) const {
    int n = 0;
    for (auto& l : lines_) n += (l.level == level && l.text == text);
    return n;
}
bool LogCapture::contains(std::string_view fragment) const {
    for (auto& l : lines_)
        if (l.text.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace eng

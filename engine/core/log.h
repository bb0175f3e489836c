#pragma once
// Plain log lines at three levels. Lines go to stderr and to every attached sink;
// tests attach a LogCapture because several log texts are part of the game's behaviour.
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    static void info(std::string_view text) { write(LogLevel::Info, text); }
    static void warning(std::string_view text) { write(LogLevel::Warning, text); }
    static void error(std::string_view text) { write(LogLevel::Error, text); }
    static void write(LogLevel level, std::string_view text);

    // Optional prefix for stderr lines (the runner prints the game time there).
    static void setPrefix(std::function<std::string()> prefix);
    static void setStderrEnabled(bool enabled);

    using Sink = std::function<void(const LogLine&)>;
    static int addSink(Sink sink);
    static void removeSink(int id);
};

// Collects every line written while it lives.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& lines() const { return lines_; }
    int count(std::string_view text) const;
    int count(LogLevel level, std::string_view text) const;
    bool contains(std::string_view fragment) const;
    void clear() { lines_.clear(); }

private:
    int id_;
    std::vector<LogLine> lines_;
};

}  // namespace eng

#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine {

enum class LogLevel { Info, Error };

// Two levels only; the sink is replaceable so tests can read what was logged.
class Log {
public:
    using Sink = std::function<void(LogLevel, const std::string&)>;
    static void Info(const std::string& text);
    static void Error(const std::string& text);
    static void SetSink(Sink sink);  // empty restores the default (stderr)
};

// Collects every line logged while it lives; restores the previous sink when it goes.
class LogCapture {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& Lines() const { return lines; }
    std::vector<std::string> Errors() const;
    std::vector<std::string> Infos() const;
    bool Contains(const std::string& fragment) const;
    void Clear() { lines.clear(); }

private:
    std::vector<Line> lines;
    Log::Sink previous;
};

} // namespace engine

/*
 * Sends each logged line to one replaceable sink shared by the whole program. A LogCapture
 * installs itself as that sink and puts the earlier one back when destroyed, so overlapping
 * captures must end in the reverse order of their creation.
 */
#include "platform/runtime/Log.h"

#include <cstdio>

namespace engine {

namespace {
void DefaultSink(LogLevel level, const std::string& text) {
    std::fprintf(stderr, "%s %s\n", level == LogLevel::Error ? "[error]" : "[info]", text.c_str());
}
Log::Sink& CurrentSink() {
    // Built on first use, so logging also works while other static objects are being initialised.
    static Log::Sink sink = DefaultSink;
    return sink;
}
} // namespace

void Log::Info(const std::string& text) { CurrentSink()(LogLevel::Info, text); }
void Log::Error(const std::string& text) { CurrentSink()(LogLevel::Error, text); }
void Log::SetSink(Sink sink) { CurrentSink() = sink ? std::move(sink) : Sink(DefaultSink); }

LogCapture::LogCapture() : previous(CurrentSink()) {
    // The sink keeps a pointer to this capture; lines it collects are not passed on to the
    // previous sink.
    CurrentSink() = [this](LogLevel level, const std::string& text) { lines.push_back({level, text}); };
}
LogCapture::~LogCapture() { CurrentSink() = previous; }

std::vector<std::string> LogCapture::Errors() const {
    std::vector<std::string> out;
    for (const auto& l : lines)
        if (l.level == LogLevel::Error) out.push_back(l.text);
    return out;
}
std::vector<std::string> LogCapture::Infos() const {
    std::vector<std::string> out;
    for (const auto& l : lines)
        if (l.level == LogLevel::Info) out.push_back(l.text);
    return out;
}
bool LogCapture::Contains(const std::string& fragment) const {
    for (const auto& l : lines)
        if (l.text.find(fragment) != std::string::npos) return true;
    return false;
}

} // namespace engine

/*
 * Hands the log's lines to the browser console from Install on.
 */
#include "platform/web/BrowserConsole.h"

#include <emscripten.h>

#include "platform/runtime/Log.h"

namespace engine {

namespace {
EM_JS(void, ConsoleWrite, (int isError, const char* text), {
    const line = UTF8ToString(text);
    if (isError) console.error(line); else console.log(line);
});
} // namespace

void BrowserConsole::Install() {
    // Any level other than Error passes 0 and so reaches console.log.
    Log::SetSink([](LogLevel level, const std::string& text) { ConsoleWrite(level == LogLevel::Error ? 1 : 0, text.c_str()); });
}

} // namespace engine

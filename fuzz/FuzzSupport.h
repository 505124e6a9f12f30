#pragma once
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/runtime/Log.h"

// What every fuzz target shares: a scratch directory of its own process, removed at exit, and
// a silent log (a refused input is the normal case and would flood the output).
namespace fuzz {

inline const std::filesystem::path& ScratchDir() {
    static const std::filesystem::path dir = [] {
        auto d = std::filesystem::temp_directory_path() / ("gatehold-fuzz-" + std::to_string(::getpid()));
        std::filesystem::remove_all(d);
        std::filesystem::create_directories(d);
        std::atexit([] { std::filesystem::remove_all(ScratchDir()); });
        return d;
    }();
    return dir;
}

// A new, empty folder `name` in the scratch directory, with the folder `inside` made in it.
inline std::filesystem::path FreshDir(const std::string& name, const std::string& inside = {}) {
    const std::filesystem::path dir = ScratchDir() / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / inside);
    return dir;
}

// Lets a games service answer what it was asked: its answers come a frame or two later.
template <class Service>
void Answer(Service& service) {
    for (int i = 0; i < 4; ++i) service.Pump();
}

inline void Quiet() {
    engine::Log::SetSink([](engine::LogLevel, const std::string&) {});
}

inline std::string_view Text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// A broken promise of the reader under test: libFuzzer reports the input that shows it.
inline void Require(bool ok) {
    if (!ok) std::abort();
}

} // namespace fuzz

/*
 * Keeps the process-wide paths and platform name, and finds the content folder by testing for
 * game.json. UseContent is the checked way in for a starting program and stores the folder it
 * settles on; contentPath searches on first use and remembers the answer, so later calls do not
 * touch the disk.
 */
#include "platform/runtime/Application.h"

#include <SDL.h>

#include <filesystem>

namespace engine {

namespace {
// A static inside a function is built on first use, so other static initialisers may call this.
std::string& DataPath() {
    static std::string path = ".";
    return path;
}
std::string& ContentPath() {
    static std::string path;  // empty until set or found
    return path;
}
std::string& Platform() {
    static std::string name = "Android";
    return name;
}

std::string ExecutableDirectory() {
    std::string dir = ".";
    // SDL hands over a string the caller must free; when it gives null, the current directory
    // stands.
    if (char* base = SDL_GetBasePath()) {
        dir = base;
        SDL_free(base);
    }
    return dir;
}

} // namespace

bool Application::IsContentFolder(const std::string& dir) {
    std::error_code ec;
    // With the error code, a path that cannot be examined counts as no content folder instead of
    // throwing.
    return !dir.empty() && std::filesystem::is_regular_file(std::filesystem::path(dir) / "game.json", ec);
}

bool Application::UseContent(const std::string& given, std::string& error) {
    // A valid folder set earlier is kept. Otherwise the search runs again below, this time to fill
    // in the error.
    if (given.empty() && IsContentFolder(contentPath())) return true;
    const std::string dir = LocateContent(given, error);
    if (dir.empty()) return false;
    SetContentPath(dir);
    return true;
}

const std::string& Application::platform() { return Platform(); }
void Application::SetPlatform(const std::string& name) { Platform() = name; }
const std::string& Application::persistentDataPath() { return DataPath(); }
void Application::SetPersistentDataPath(const std::string& path) { DataPath() = path; }

std::vector<std::string> Application::ContentCandidates() {
    const std::filesystem::path exe = ExecutableDirectory();
    // Normalising works on the text alone: "/usr/bin/../share/content" becomes
    // "/usr/share/content".
    std::vector<std::string> out{(exe / "content").lexically_normal().string()};
#ifdef GATEHOLD_DATA_FROM_BIN
    // The installed layout's data folder, as a path relative to the installed executable.
    out.push_back((exe / GATEHOLD_DATA_FROM_BIN / "content").lexically_normal().string());
#endif
    return out;
}

std::string Application::LocateContent(const std::string& given, std::string& error) {
    if (!given.empty()) {
        // A wrong folder is an error and does not fall back to the candidates, so a mistyped
        // option is noticed.
        if (IsContentFolder(given)) return given;
        error = "'" + given + "' is not a content folder (it holds no game.json)";
        return {};
    }
    const std::vector<std::string> candidates = ContentCandidates();
    for (const std::string& dir : candidates)
        if (IsContentFolder(dir)) return dir;
    error = "no content folder found; looked in";
    for (const std::string& dir : candidates) error += " " + dir;
    error += " (give one with --content DIR)";
    return {};
}

const std::string& Application::contentPath() {
    if (ContentPath().empty()) {
        std::string error;
        ContentPath() = LocateContent("", error);
        // Nothing found: the first place looked, so every missing file names it.
        if (ContentPath().empty()) ContentPath() = ContentCandidates().front();
    }
    return ContentPath();
}
// Nothing is checked here; storing an empty path makes the next contentPath call search again.
void Application::SetContentPath(const std::string& path) { ContentPath() = path; }

} // namespace engine

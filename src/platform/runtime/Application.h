#pragma once
#include <string>
#include <vector>

namespace engine {

// Where the game finds its content and keeps its saves.
class Application {
public:
    static const std::string& persistentDataPath();
    static void SetPersistentDataPath(const std::string& path);
    // The content folder: as set, else found as LocateContent finds it.
    static const std::string& contentPath();
    static void SetContentPath(const std::string& path);
    // The folders where the game looks for its content when none is given, in order: `content`
    // beside the executable, then the installed data folder relative to it.
    static std::vector<std::string> ContentCandidates();
    // `given` when it is a content folder (holds game.json); with nothing given, the first
    // candidate that is one. Empty, with `error` saying where it looked, when none is.
    static std::string LocateContent(const std::string& given, std::string& error);
    // A folder holding the game's content (its game.json).
    static bool IsContentFolder(const std::string& dir);
    // The content folder a program starts from: `given` (its --content option) or the one found;
    // false with `error` when there is none, and the program should not start.
    static bool UseContent(const std::string& given, std::string& error);
    // The phone platform the game behaves as; the desktop build stands in for the phone.
    static const std::string& platform();
    static void SetPlatform(const std::string& name);
    static bool IsAndroid() { return platform() == "Android"; }
};

} // namespace engine

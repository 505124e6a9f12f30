#pragma once
#include <string>

namespace engine {

// Where the game finds its content and keeps its saves.
class Application {
public:
    static const std::string& persistentDataPath();
    static void SetPersistentDataPath(const std::string& path);
    static const std::string& contentPath();
    static void SetContentPath(const std::string& path);
    // The phone platform the game behaves as; the desktop build stands in for the phone.
    static const std::string& platform();
    static void SetPlatform(const std::string& name);
    static bool IsAndroid() { return platform() == "Android"; }
};

} // namespace engine

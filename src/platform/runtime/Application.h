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
    static std::string platform() { return "Linux"; }
};

} // namespace engine

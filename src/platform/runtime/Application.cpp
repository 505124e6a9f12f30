#include "platform/runtime/Application.h"

namespace engine {

namespace {
std::string& DataPath() {
    static std::string path = ".";
    return path;
}
std::string& ContentPath() {
#ifdef GATEHOLD_CONTENT_DIR
    static std::string path = GATEHOLD_CONTENT_DIR;
#else
    static std::string path = "content";
#endif
    return path;
}
std::string& Platform() {
    static std::string name = "Android";
    return name;
}
} // namespace

const std::string& Application::platform() { return Platform(); }
void Application::SetPlatform(const std::string& name) { Platform() = name; }
const std::string& Application::persistentDataPath() { return DataPath(); }
void Application::SetPersistentDataPath(const std::string& path) { DataPath() = path; }
const std::string& Application::contentPath() { return ContentPath(); }
void Application::SetContentPath(const std::string& path) { ContentPath() = path; }

} // namespace engine

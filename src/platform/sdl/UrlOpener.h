#pragma once
#include <functional>
#include <string>

namespace engine {

// Opens a web link in the system's browser through SDL (never a shell). Only plain http(s) links
// with a host are opened. Logs name the scheme and host alone: an invite link's path and query
// are private to the player.
class UrlOpener {
public:
    struct Check {
        bool allowed = false;
        std::string reason;  // why it was refused; empty when allowed
        std::string scheme;  // lower case; empty when none could be read
        std::string host;
    };

    // True when the link was handed to the system.
    static bool Open(const std::string& url);
    static Check Inspect(const std::string& url);

    // Replaces SDL_OpenURL (returns 0 on success, as SDL does), so tests never start a browser;
    // empty restores SDL.
    using OpenFunction = std::function<int(const char* url)>;
    static void SetOpenHook(OpenFunction hook);
};

} // namespace engine

#pragma once
#include <functional>
#include <string>

namespace engine {

// The browser calls the game once per animation frame; nothing may block between frames.
// The loop measures each frame's own work and the time between frames, for the page to report.
class BrowserLoop {
public:
    // `frame` receives the real seconds since the previous frame (0 for the first). Returns at
    // once: the browser runs the frames from then on.
    static void Run(std::function<void(double seconds)> frame);
    // {"frames", "workMs": {"mean", "p95", "max"}, "intervalMs": {"mean", "p95", "max"}} over the
    // frames since the last Reset.
    static std::string StatsJson();
    static void ResetStats();
};

} // namespace engine

#pragma once
#include <cstdint>

namespace engine {

// The engine's clock, read by every component. Scaled time multiplies the frame time by the
// one global time scale; unscaled time is real time.
class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static double deltaTimeExact();
    static double unscaledDeltaTimeExact();
    // The real seconds this frame took, in full: a stall is not cut to the cap (what counts
    // time spent, not what moves). Zero on the first frame after a resume, as the others.
    static double realFrameTimeExact();
    static double time();          // scaled seconds since start
    static double unscaledTime();  // real seconds since start
    static float timeScale();
    static void SetTimeScale(float scale);
    static uint64_t frameCount();
    // The longest step one frame may take; a long stall is cut to this.
    static constexpr double maximumDeltaTime = 0.25;
};

} // namespace engine

#include "platform/web/BrowserLoop.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace engine {

namespace {
struct Loop {
    std::function<void(double)> frame;
    double last = -1;
    std::vector<double> work;      // ms spent in each frame
    std::vector<double> interval;  // ms between the starts of frames
};
Loop& L() {
    static Loop loop;
    return loop;
}

// The figures cover the last minute or two of frames, not the whole session.
void Record(std::vector<double>& into, double ms) {
    if (into.size() >= 7200) into.erase(into.begin(), into.begin() + 3600);
    into.push_back(ms);
}

void OneFrame(void*) {
    Loop& loop = L();
    const double start = emscripten_get_now();
    const double seconds = loop.last < 0 ? 0.0 : (start - loop.last) / 1000.0;
    if (loop.last >= 0) Record(loop.interval, start - loop.last);
    loop.last = start;
    loop.frame(seconds);
    Record(loop.work, emscripten_get_now() - start);
}

std::string Summary(std::vector<double> ms) {
    if (ms.empty()) return "null";
    double sum = 0;
    for (double v : ms) sum += v;
    std::sort(ms.begin(), ms.end());
    const double p95 = ms[std::min(ms.size() - 1, ms.size() * 95 / 100)];
    char text[128];
    std::snprintf(text, sizeof text, "{\"mean\":%.3f,\"p95\":%.3f,\"max\":%.3f}", sum / static_cast<double>(ms.size()),
                  p95, ms.back());
    return text;
}
} // namespace

void BrowserLoop::Run(std::function<void(double)> frame) {
    L().frame = std::move(frame);
    // 0 frames per second: the browser's animation frame; no simulated infinite loop, so main
    // returns and keeps nothing on its stack that the frames need.
    emscripten_set_main_loop_arg(OneFrame, nullptr, 0, 0);
}

std::string BrowserLoop::StatsJson() {
    return "{\"frames\":" + std::to_string(L().work.size()) + ",\"workMs\":" + Summary(L().work) +
           ",\"intervalMs\":" + Summary(L().interval) + "}";
}

void BrowserLoop::ResetStats() {
    L().work.clear();
    L().interval.clear();
}

} // namespace engine

/*
 * Works out a canvas's scale factor and keeps the last answer with its inputs, computing again
 * only when one of them differs.
 */
#include "platform/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

float CanvasScaler::ScaleFactorFor(Vec2 screen) const {
    // Compares each value Compute reads; a new input there must join both this test and the stored
    // answer.
    if (last.match == matchWidthOrHeight && last.mode == uiScaleMode && last.factor == scaleFactor &&
        last.reference == referenceResolution && last.screen == screen)
        return last.result;
    last = {uiScaleMode, referenceResolution, screen, matchWidthOrHeight, scaleFactor, Compute(screen)};
    return last.result;
}

float CanvasScaler::Compute(Vec2 screen) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1.0f;
    // A zero reference or screen has no meaningful ratio; stay at 1 rather than divide by zero.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    const float logW = std::log(screen.x / referenceResolution.x);
    const float logH = std::log(screen.y / referenceResolution.y);
    // With a 1920 x 1080 reference, a 3840 x 1080 screen and match 0.5, the logs are ln 2 and 0,
    // and the factor is about 1.41.
    return std::exp(logW + (logH - logW) * match);
}

} // namespace engine::ui

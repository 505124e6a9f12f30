#pragma once
#include "platform/ui/LookupSlots.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"

namespace engine::ui {

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

// Scales a root canvas against a reference resolution, so a layout made for 1920 x 1080 fits any
// screen. With ScaleWithScreenSize the factor blends the width and height ratios in log space:
// exp(lerp(log(w / refW), log(h / refH), matchWidthOrHeight)).
class CanvasScaler : public Component {
public:
    static constexpr int kLookupSlot = kCanvasScalerSlot;
    using LookupBase = CanvasScaler;

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vec2 referenceResolution{1920, 1080};
    float matchWidthOrHeight = 0;  // 0 follows the width, 1 the height
    float scaleFactor = 1;         // ConstantPixelSize only

    float ScaleFactorFor(Vec2 screenSize) const;

private:
    // The last answer and what it was worked out from: asked at every rectangle query.
    struct Answer {
        ScaleMode mode = ScaleMode::ConstantPixelSize;
        Vec2 reference, screen;
        float match = -1, factor = 0, result = 1;
    };
    mutable Answer last{};
    float Compute(Vec2 screenSize) const;
};

} // namespace engine::ui

/*
 * Holds a value within a range and shows it by stretching a fill rectangle. Every change passes
 * through Set, which clamps, redraws and then notifies, so listeners find the visuals already
 * updated.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/RectTransform.h"

namespace engine::ui {

float Slider::ClampValue(float v) const {
    // The bounds are ordered first because low may exceed high, which std::clamp does not allow.
    float c = std::clamp(v, std::min(low, high), std::max(low, high));
    if (whole) c = std::round(c);
    return c;
}

void Slider::Set(float v, bool notify) {
    const float next = ClampValue(v);
    // Setting the same value again, or one that clamps to it, raises no event.
    if (next == current) return;
    current = next;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(current);
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::SetMinValue(float v) {
    if (whole) v = std::round(v);
    low = v;
    Set(current, true);
    // Set returns early when the value stays, but the new bound still changes the filled share.
    UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
    if (whole) v = std::round(v);
    high = v;
    Set(current, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool v) {
    whole = v;
    if (whole) {
        low = std::round(low);
        high = std::round(high);
    }
    Set(current, true);
}

float Slider::normalizedValue() const {
    // An empty range would divide by zero.
    if (high == low) return 0;
    // Works for a reversed range too: low 10, high 0 and current 7.5 give 0.25.
    return std::clamp((current - low) / (high - low), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float t) { SetValue(low + (high - low) * std::clamp(t, 0.0f, 1.0f)); }

void Slider::UpdateVisuals() {
    if (!fillRect) return;
    const float t = normalizedValue();
    // The fill moves by its anchors alone: RightToLeft at 0.25 spans 0.75 to 1 of the parent's
    // width.
    Vec2 mn{0, 0}, mx{1, 1};
    switch (direction) {
    case SliderDirection::LeftToRight: mx.x = t; break;
    case SliderDirection::RightToLeft: mn.x = 1 - t; break;
    case SliderDirection::BottomToTop: mx.y = t; break;
    case SliderDirection::TopToBottom: mn.y = 1 - t; break;
    }
    fillRect->anchorMin = mn;
    fillRect->anchorMax = mx;
}

} // namespace engine::ui

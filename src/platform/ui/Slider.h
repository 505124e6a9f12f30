#pragma once
#include "platform/runtime/Component.h"
#include "platform/ui/UIEvent.h"

namespace engine::ui {

class RectTransform;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

// A value in [minValue, maxValue] shown by stretching `fillRect` over that share of its parent.
// The value is always kept inside the range: changing either bound re-clamps it (set the
// maximum before the value when both grow, or the value is cut at the old maximum).
class Slider : public Component {
public:
    RectTransform* fillRect = nullptr;
    SliderDirection direction = SliderDirection::LeftToRight;
    bool interactable = true;
    UIEvent<float> onValueChanged;  // after every change of the value, with the new value

    float value() const { return current; }
    float minValue() const { return low; }
    float maxValue() const { return high; }
    bool wholeNumbers() const { return whole; }
    float normalizedValue() const;

    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    void SetMinValue(float v);
    void SetMaxValue(float v);
    void SetWholeNumbers(bool v);
    void SetNormalizedValue(float t);

    // Puts fillRect's anchors at the current share; runs after every change.
    void UpdateVisuals();

private:
    void Set(float v, bool notify);
    float ClampValue(float v) const;

    float low = 0, high = 1, current = 0;
    bool whole = false;
};

} // namespace engine::ui

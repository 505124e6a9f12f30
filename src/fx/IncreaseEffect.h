#pragma once
#include "fx/PulseEffect.h"

namespace engine::ui {
class RectTransform;
}

// A scale pulse of a HUD element (the gold counter).
class IncreaseEffect : public PulseEffect {
public:
    engine::ui::RectTransform* targetRectTransform = nullptr;
    float initialSize = 1;  // the target's x scale at creation
    float maxSize = 0;      // the peak scale: the rest times the settings' peak

protected:
    bool HasTarget() const override { return targetRectTransform != nullptr; }
    float Value() const override;
    void SetValue(float value) override;
    void SetPictureSize(float size) override;
    float& Rest() override { return initialSize; }
    float& Peak() override { return maxSize; }
};

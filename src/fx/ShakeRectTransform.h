#pragma once
#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"

namespace engine::ui {
class RectTransform;
}

// Shakes a HUD element around the place it had at creation, on scaled time, only in play.
class ShakeRectTransform : public engine::Component {
public:
    float shakeDuration = 0.5f;
    float shakeIntensity = 10;
    engine::Vec3 initialPosition;
    float shakeTimer = 0;
    bool canShake = false;
    engine::ui::RectTransform* rectTransform = nullptr;

    void Awake() override;
    void Update() override;
    void Shake();
};

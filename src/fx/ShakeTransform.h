#pragma once
#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"

// Shakes a world object (the camera) around the place it had at creation, on scaled time and
// only in play; outside play a running shake freezes where it is.
class ShakeTransform : public engine::Component {
public:
    float shakeDuration = 0.5f;
    float shakeIntensity = 10;
    engine::Vec3 initialPosition;
    float shakeTimer = 0;
    bool canShake = false;

    void Awake() override;
    void Update() override;
    void Shake();
};

#pragma once
#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"

// The shake both the camera and HUD elements use: around the rest position, on scaled time and
// only in play; outside play a running shake freezes where it is.
class ShakeEffect : public engine::Component {
public:
    float shakeDuration = 0.5f;
    float shakeIntensity = 10;
    engine::Vec3 initialPosition;
    float shakeTimer = 0;
    bool canShake = false;

    void Awake() override;
    void Update() override;
    void Shake() {
        // A shake that starts from rest takes the place the element has now as its rest.
        if (!canShake) TakeRestPosition();
        canShake = true;
        shakeTimer = shakeDuration;
    }

protected:
    // The camera keeps the rest it had at creation; a HUD element rests where its layout puts it.
    virtual void TakeRestPosition() {}
    virtual void Place(engine::Vec3 position);
};

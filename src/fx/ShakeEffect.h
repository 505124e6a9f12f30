#pragma once
#include "core/SettingsTable.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"

// How far and how long a shake goes: world units for the camera, UI units for a HUD element.
struct ShakeSettings {
    float shakeDuration = 0.5f;
    float shakeIntensity = 10;
};

// The shake both the camera and HUD elements use: around the rest position, on scaled time and
// only in play; outside play a running shake freezes where it is.
class ShakeEffect : public engine::Component {
public:
    const ShakeSettings* settings = settings::Defaults<ShakeSettings>();
    engine::Vec3 initialPosition;
    float shakeTimer = 0;
    bool canShake = false;

    void Awake() override;
    void Update() override;
    void Shake() {
        // A shake that starts from rest takes the place the element has now as its rest.
        if (!canShake) TakeRestPosition();
        canShake = true;
        shakeTimer = settings->shakeDuration;
    }

protected:
    // The camera keeps the rest it had at creation; a HUD element rests where its layout puts it.
    virtual void TakeRestPosition() {}
    virtual void Place(engine::Vec3 position);
};

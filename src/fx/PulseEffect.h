#pragma once
#include "core/SettingsTable.h"
#include "platform/runtime/Component.h"

// A pulse's peak, as a multiple of the pulsed value at rest, and its length.
struct PulseSettings {
    float maxSize = 1.2f;
    float effectDuration = 0.05f;  // seconds of scaled time
};

// One pulse of a HUD value (the gold counter's scale, the score text's font size): it climbs
// towards its peak, hovers there and snaps back to its rest value when its time is up. Scaled
// time, only in play. The rest is the value at creation; the target must be set before then.
class PulseEffect : public engine::Component {
public:
    const PulseSettings* settings = settings::Defaults<PulseSettings>();
    float effectTimer = 0;
    bool canPlayEffect = false;
    float effectSpeed = 0;

    void Awake() override;
    void Update() override;
    void PlayEffect();

protected:
    virtual bool HasTarget() const = 0;
    virtual float Value() const = 0;
    virtual void SetValue(float value) = 0;
    // The size the target's picture is made at while it pulses (0: its own size again).
    virtual void SetPictureSize(float size) = 0;
    // Where the rest and the peak are kept, under the names each pulse gives them.
    virtual float& Rest() = 0;
    virtual float& Peak() = 0;
};

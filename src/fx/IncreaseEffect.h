#pragma once
#include "platform/runtime/Component.h"

namespace engine::ui {
class RectTransform;
}

// A scale pulse of a HUD element (the gold counter): it climbs towards `maxSize`, hovers there
// and snaps back to its rest scale when its time is up. Scaled time, only in play. The target
// must be set before creation, when its rest scale is read.
class IncreaseEffect : public engine::Component {
public:
    float effectDuration = 0.05f;
    float maxSize = 1.2f;
    engine::ui::RectTransform* targetRectTransform = nullptr;
    float initialSize = 1;
    float effectTimer = 0;
    bool canPlayEffect = false;
    float effectSpeed = 0;

    void Awake() override;
    void Update() override;
    void PlayEffect();
};

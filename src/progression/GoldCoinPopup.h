#pragma once
#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"

namespace engine::ui {
class RectTransform;
}

// A pooled coin that flies from where gold dropped to the HUD gold icon in scaled time and
// credits its amount on arrival.
class GoldCoinPopup : public engine::Component {
public:
    float animationDuration = 1.0f;  // seconds of scaled time
    float animationDistance = 1.25f;   // unused
    int goldAmount = 0;                // 0 while resting in the pool
    bool canAnimate = true;            // unused
    float distanceThreshold = 0.001f;  // unused
    engine::Vec3 targetPosition;       // unused
    engine::ui::RectTransform* rectTransform = nullptr;

    void Awake() override;
    void OnEnable() override;

    void SetGoldAmount(int amount) { goldAmount = amount; }

private:
    engine::Sequence MoveCoin();
    void DisableObject();
};

#pragma once
#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"

namespace engine::ui {
class RectTransform;
}

// Pops a panel in from a small scale each time it is shown, on real time (panels open while
// the game is frozen).
class PanelAnimation : public engine::Component {
public:
    float animationDuration = 0.25f;
    engine::Vec2 startingScale{0.2f, 0.2f};
    engine::Vec2 maxScale{1, 1};
    float animationTimer = 0;
    float animationSpeed = 0;
    engine::ui::RectTransform* rectTransform = nullptr;
    bool canAnimate = false;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    void InitProperties();
};

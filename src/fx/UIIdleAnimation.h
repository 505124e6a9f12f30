#pragma once
#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"

namespace engine::ui {
class RectTransform;
}

// Makes an element breathe between two scales for as long as it is shown, on real time.
class UIIdleAnimation : public engine::Component {
public:
    float animationDuration = 1;
    engine::Vec2 startingScale{1, 1};
    engine::Vec2 maxScale{1.1f, 1.1f};
    float animationSpeed = 0;
    engine::ui::RectTransform* rectTransform = nullptr;
    bool canIncrease = true;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    void InitProperties();
};

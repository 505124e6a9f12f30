#pragma once
#include "platform/runtime/Component.h"

namespace engine {
struct Sprite;
namespace ui {
class Image;
}
}

// The HUD button to the upgrade screen: highlighted with a size pulse each time gold arrives.
class HUDUpgradeButton : public engine::Component {
public:
    engine::ui::Image* buttonImage = nullptr;
    const engine::Sprite* buttonDefaultSprite = nullptr;
    const engine::Sprite* buttonHighlightedSprite = nullptr;
    float animationDuration = 1;
    float maxSize = 1.2f;
    bool canAnimate = false;
    float animationSpeed = 0;
    bool isScalingUp = false;

    void SetHighlightState(bool enable);
    void Update() override;

private:
    void ResetAnimation();
};

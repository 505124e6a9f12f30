#pragma once
#include "core/SettingsTable.h"
#include "platform/runtime/Component.h"

namespace engine {
struct Sprite;
namespace ui {
class Image;
}
}

// How the HUD upgrade button pulses while it is lit: between its rest size and `maxSize`, one
// swing up and down in `animationDuration` seconds.
struct HUDUpgradeButtonSettings {
    float maxSize = 1.2f;
    float animationDuration = 1;
};

// The HUD button to the upgrade screen: highlighted with a size pulse each time gold arrives.
class HUDUpgradeButton : public engine::Component {
public:
    engine::ui::Image* buttonImage = nullptr;
    const engine::Sprite* buttonDefaultSprite = nullptr;
    const engine::Sprite* buttonHighlightedSprite = nullptr;
    const HUDUpgradeButtonSettings* settings = settings::Defaults<HUDUpgradeButtonSettings>();
    bool canAnimate = false;
    float animationSpeed = 0;
    bool isScalingUp = false;

    void SetHighlightState(bool enable);
    void Update() override;

private:
    void ResetAnimation();
};

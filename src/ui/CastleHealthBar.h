#pragma once
#include "platform/runtime/Component.h"

// The HUD's castle health bar.
class CastleHealthBar : public engine::Component {
public:
    void UpdateHealthSlider(float /*currentHealth*/, float /*maxHealth*/) {}
    void PlayEffect() {}
};

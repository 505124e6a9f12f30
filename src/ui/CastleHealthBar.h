#pragma once
#include "platform/runtime/Component.h"

namespace engine {
struct Sprite;
}

// The HUD's castle health bar.
class CastleHealthBar : public engine::Component {
public:
    void UpdateHealthSlider(float /*currentHealth*/, float /*maxHealth*/) {}
    void PlayEffect() {}
    void SetBelowZeroGadgetEffect(bool /*enable*/, const engine::Sprite* /*fillSprite*/,
                                  const engine::Sprite* /*backgroundSprite*/, const engine::Sprite* /*frameSprite*/) {}
};

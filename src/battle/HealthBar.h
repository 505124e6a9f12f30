#pragma once
#include "platform/runtime/Component.h"

namespace engine {
class SpriteRenderer;
}

// The bar over a character: a fill scaled by the fraction of health left.
class HealthBar : public engine::Component {
public:
    float health = 0;
    float currentHealth = 0;
    engine::SpriteRenderer* spriteRenderer = nullptr;

    void UpdateHealthBar(float maxHealth, float current);
};

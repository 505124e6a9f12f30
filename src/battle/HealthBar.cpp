/*
 * Stores the health figures and scales the fill to the share left: 25 of 100 gives an x scale of
 * 0.25.
 */
#include "battle/HealthBar.h"

#include "platform/render/SpriteRenderer.h"
#include "platform/runtime/GameObject.h"

void HealthBar::UpdateHealthBar(float maxHealth, float current) {
    health = maxHealth;
    currentHealth = current;
    const float fraction = current > 0 ? current / maxHealth : 0.0f;
    const float height = transform().localScale.x;
    if (spriteRenderer) spriteRenderer->transform().localScale = {fraction, height, 1};
}

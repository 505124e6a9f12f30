#include "progression/AntiArrowGadget.h"

#include "fx/HitEffect.h"
#include "platform/render/SpriteRenderer.h"

void AntiArrowGadget::InitProperties() {
    currentHealth = settings->health;
    UpdateHealthBar();
}

void AntiArrowGadget::TakeDamage() {
    --currentHealth;
    UpdateHealthBar();
    if (hitEffect) hitEffect->PlayHitEffect();
}

void AntiArrowGadget::UpdateHealthBar() {
    // Only pictures that exist: a short list or a missing entry leaves the picture as it is.
    if (currentHealth < 0 || currentHealth > 3 || !healthBarSpriteRenderer) return;
    const auto index = static_cast<size_t>(currentHealth);
    const std::vector<SpriteRef>& pictures = settings->healthSprites;
    if (index >= pictures.size() || !pictures[index].sprite) return;
    healthBarSpriteRenderer->sprite = pictures[index].sprite;
}

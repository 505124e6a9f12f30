/*
 * Drives the castle's health bar from values pushed into it. UpdateHealthSlider sets the numbers,
 * while the fill sprite is shared by two looks: PlayEffect's short flash and the gadget's
 * longer-lasting set of sprites. Update ends the flash and picks the fill to go back to from the
 * gadget flag, so the two may overlap.
 */
#include "ui/CastleHealthBar.h"

#include <cmath>

#include "core/GameManager.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace {
// Banker's rounding under the default rounding mode; +0 turns a -0 into a plain "0".
long long RoundHalfEven(float v) { return static_cast<long long>(std::nearbyint(v)) + 0; }

void Show(engine::ui::Image* image, const engine::Sprite* sprite) {
    if (image) image->sprite = sprite;
}
} // namespace

// A health of 0.4 reads as "0" although it is still above zero; 2.5 reads as "2" and 3.5 as "4".
std::string CastleHealthBar::HealthText(float current, float max) {
    return std::to_string(RoundHalfEven(current)) + "/" + std::to_string(RoundHalfEven(max));
}

void CastleHealthBar::UpdateHealthSlider(float current, float maxHealth) {
    health = maxHealth;
    currentHealth = current;
    if (healthSlider) {
        // The maximum first, so a raised value is not cut at the old maximum.
        healthSlider->SetMaxValue(maxHealth);
        healthSlider->SetValue(current);
    }
    if (healthText) healthText->text = HealthText(current, maxHealth);
}

// A hit during a flash restarts the timer, so the flash is extended, not stacked.
void CastleHealthBar::PlayEffect() {
    canPlayEffect = true;
    effectTimer = effectDuration;
    Show(fillImage, fillEffectSprite);
}

// The sprites are kept as well as shown, because a flash covers the fill and Update needs the
// gadget's one afterwards.
void CastleHealthBar::SetBelowZeroGadgetEffect(bool enable, const engine::Sprite* fillSprite,
                                               const engine::Sprite* backgroundSprite, const engine::Sprite* frameSprite) {
    isUnderBelowZeroGadgetEffect = enable;
    belowZeroGadgetFillSprite = fillSprite;
    belowZeroGadgetBackgroundSprite = backgroundSprite;
    belowZeroGadgetFrameSprite = frameSprite;
    if (enable) {
        Show(fillImage, fillSprite);
        Show(backgroundImage, backgroundSprite);
        Show(frameImage, frameSprite);
    } else {
        Show(fillImage, fillDefaultSprite);
        Show(backgroundImage, backgroundDefaultSprite);
        Show(frameImage, frameDefaultSprite);
    }
    if (backTextureContainer) backTextureContainer->SetActive(enable);
    if (frontTextureContainer) frontTextureContainer->SetActive(enable);
}

void CastleHealthBar::Update() {
    // Outside InGame the timer stands still, so a flash cut by a pause finishes once play resumes.
    if (!canPlayEffect || !GameManager::instance || GameManager::instance->gameState != GameState::InGame) return;
    // Tested before subtracting: with 0.15 and frames of 0.1 the timer goes to 0.05, then -0.05,
    // and the third update restores the fill.
    if (effectTimer > 0) {
        effectTimer -= engine::Time::deltaTime();
    } else {
        canPlayEffect = false;
        Show(fillImage, isUnderBelowZeroGadgetEffect ? belowZeroGadgetFillSprite : fillDefaultSprite);
    }
}

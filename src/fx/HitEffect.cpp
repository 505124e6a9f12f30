/*
 * Swaps a sprite's shader for the flash one for a moment and, when a character dies, fades it out
 * before handing it back. The Play methods only set the shader, a timer and flags; Update does the
 * counting and the clean-up. Enabling the object clears all of this, so a reused one starts opaque
 * and with its normal shader.
 */
#include "fx/HitEffect.h"

#include "battle/CharacterBrain.h"
#include "core/GameManager.h"
#include "platform/render/Material.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Time.h"

namespace {
// Also false while there is no game manager: an effect that was started then keeps its shader and
// alpha as they are.
bool EffectsRun() {
    if (!GameManager::instance) return false;
    const GameState s = GameManager::instance->gameState;
    return s == GameState::InGame || s == GameState::TapTutorialPart1 || s == GameState::TapTutorialPart2;
}
} // namespace

HitEffect::HitEffect() : shaderGUIText(engine::Shader::Flash()), shaderSpritesDefault(engine::Shader::Default()) {}

// A renderer the scene set (the shield's dome is drawn by a child) is kept; otherwise the
// object's own.
void HitEffect::Awake() {
    if (!spriteRenderer) spriteRenderer = gameObject->GetComponent<engine::SpriteRenderer>();
}

void HitEffect::SetShader(const engine::Shader* shader) {
    if (spriteRenderer) spriteRenderer->material.shader = shader;
}

void HitEffect::SetAlpha(float alpha) {
    if (spriteRenderer) spriteRenderer->color.a = alpha;
}

void HitEffect::InitProperties() {
    canPlayEffect = false;
    canPlayDeathEffect = false;
    SetShader(shaderSpritesDefault);
    spriteAlpha = 1;
    SetAlpha(1);
}

// A second hit during a flash sets the timer back to its full length; the times do not add up.
void HitEffect::PlayHitEffect() {
    SetShader(shaderGUIText);
    canPlayEffect = true;
    hitTimer = settings->hitDuration;
}

// The fade's speed matches the timer, so alpha goes from 1 to about 0 just as time runs out: a
// hitDuration of 0.05 gives 0.2 s at 5 a second.
void HitEffect::PlayDeathEffect() {
    SetShader(shaderGUIText);
    hitTimer = 4 * settings->hitDuration;
    decreaseAlphaSpeed = 1 / (4 * settings->hitDuration);
    canPlayEffect = true;
    canPlayDeathEffect = true;
}

void HitEffect::Update() {
    if (!canPlayEffect || !EffectsRun()) return;
    const float dt = engine::Time::deltaTime();
    if (hitTimer > 0) {
        // Tested before the decrease: the frame that runs the timer out still shows the flash.
        hitTimer -= dt;
        if (canPlayDeathEffect) {
            spriteAlpha -= decreaseAlphaSpeed * dt;
            SetAlpha(spriteAlpha);
        }
        return;
    }
    canPlayEffect = false;
    SetShader(shaderSpritesDefault);
    // A plain hit ends here; only a death goes on to reset the alpha and give the character back.
    if (!canPlayDeathEffect) return;
    canPlayDeathEffect = false;
    spriteAlpha = 1;
    SetAlpha(1);  // back to its pool opaque
    if (character) character->DisableObject();
}

#include "fx/ScoreEffect.h"

#include <algorithm>

#include "core/GameManager.h"
#include "platform/runtime/Time.h"
#include "platform/ui/Text.h"

void ScoreEffect::Awake() {
    if (scoreText) initialFontSize = scoreText->fontSize;
}

void ScoreEffect::PlayEffect() {
    effectTimer = effectDuration;
    canPlayEffect = true;
    effectSpeed = (maxFontSize - initialFontSize) / (effectDuration * 0.5f);
    // Rendered once at the peak and shrunk from there while it pulses.
    if (scoreText) scoreText->pictureFontSize = std::max(maxFontSize, initialFontSize);
}

void ScoreEffect::Update() {
    if (!canPlayEffect || !GameManager::instance || GameManager::instance->gameState != GameState::InGame) return;
    if (!scoreText) {
        canPlayEffect = false;
        return;
    }
    if (effectTimer > 0) {
        const float dt = engine::Time::deltaTime();
        const float v = scoreText->fontSize;
        scoreText->fontSize = v < maxFontSize ? v + effectSpeed * dt : v - effectSpeed * dt;
        effectTimer -= dt;
    } else {
        canPlayEffect = false;
        scoreText->fontSize = initialFontSize;
        scoreText->pictureFontSize = 0;
    }
}

#include "fx/IncreaseEffect.h"

#include <algorithm>

#include "core/GameManager.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/Transform.h"
#include "platform/ui/RectTransform.h"

void IncreaseEffect::Awake() {
    if (targetRectTransform) initialSize = targetRectTransform->transform().localScale.x;
}

void IncreaseEffect::PlayEffect() {
    effectTimer = effectDuration;
    canPlayEffect = true;
    // From the rest scale, whatever the current one: a restarted pulse keeps its pace.
    effectSpeed = (maxSize - initialSize) / (effectDuration * 0.5f);
    // Made once at the peak and shrunk from there while it pulses.
    if (targetRectTransform) targetRectTransform->transform().pictureScale = std::max(maxSize, initialSize);
}

void IncreaseEffect::Update() {
    if (!canPlayEffect || !GameManager::instance || GameManager::instance->gameState != GameState::InGame) return;
    if (!targetRectTransform) {
        canPlayEffect = false;
        return;
    }
    engine::Transform& t = targetRectTransform->transform();
    if (effectTimer > 0) {
        const float dt = engine::Time::deltaTime();
        float v = t.localScale.x;
        v = v < maxSize ? v + effectSpeed * dt : v - effectSpeed * dt;
        t.localScale = {v, v, 0};
        effectTimer -= dt;
    } else {
        canPlayEffect = false;
        t.localScale = {initialSize, initialSize, 0};
        t.pictureScale = 0;
    }
}

#include "fx/PulseEffect.h"

#include <algorithm>

#include "core/GameManager.h"
#include "platform/runtime/Time.h"

void PulseEffect::Awake() {
    if (HasTarget()) Rest() = Value();
    Peak() = Rest() * settings->maxSize;
}

void PulseEffect::PlayEffect() {
    const float duration = settings->effectDuration;
    effectTimer = duration;
    canPlayEffect = true;
    // From the rest value, whatever the current one: a restarted pulse keeps its pace.
    effectSpeed = (Peak() - Rest()) / (duration * 0.5f);
    // Made once at the peak and shrunk from there while it pulses.
    if (HasTarget()) SetPictureSize(std::max(Peak(), Rest()));
}

void PulseEffect::Update() {
    if (!canPlayEffect || !GameManager::instance || GameManager::instance->gameState != GameState::InGame) return;
    if (!HasTarget()) {
        canPlayEffect = false;
        return;
    }
    if (effectTimer > 0) {
        const float dt = engine::Time::deltaTime();
        const float v = Value();
        SetValue(v < Peak() ? v + effectSpeed * dt : v - effectSpeed * dt);
        effectTimer -= dt;
    } else {
        canPlayEffect = false;
        SetValue(Rest());
        SetPictureSize(0);
    }
}

#include "fx/ShakeRectTransform.h"

#include "core/GameManager.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Time.h"
#include "platform/ui/RectTransform.h"

void ShakeRectTransform::Awake() {
    rectTransform = gameObject->GetComponent<engine::ui::RectTransform>();
    // The rectangle places its transform lazily; bring it in line before reading where it rests.
    if (rectTransform) rectTransform->ForceUpdateRectTransforms();
    initialPosition = transform().localPosition;
}

void ShakeRectTransform::Shake() {
    canShake = true;
    shakeTimer = shakeDuration;
}

void ShakeRectTransform::Update() {
    if (!canShake || !GameManager::instance || GameManager::instance->gameState != GameState::InGame) return;
    if (shakeTimer > 0) {
        const engine::Vec2 p = engine::Random::InsideUnitCircle();
        transform().localPosition = {initialPosition.x + p.x * shakeIntensity, initialPosition.y + p.y * shakeIntensity,
                                     initialPosition.z};
        shakeTimer -= engine::Time::deltaTime();
    } else {
        canShake = false;
        transform().localPosition = initialPosition;
    }
}

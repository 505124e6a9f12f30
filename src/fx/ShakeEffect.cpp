/*
 * Puts the object at a new random offset from its rest position each frame until the timer runs
 * out, then back at rest. Update moves it only through Place, so a subclass can shake another kind
 * of position.
 */
#include "fx/ShakeEffect.h"

#include "core/GameManager.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Time.h"

void ShakeEffect::Awake() { initialPosition = transform().localPosition; }

void ShakeEffect::Place(engine::Vec3 position) { transform().localPosition = position; }

void ShakeEffect::Update() {
    if (!canShake || !GameManager::instance || GameManager::instance->gameState != GameState::InGame) return;
    if (shakeTimer > 0) {
        const engine::Vec2 p = engine::Random::InsideUnitCircle();
        const float intensity = settings->shakeIntensity;
        // Offsets start from the rest, not from the last place, so the shake cannot wander off.
        Place({initialPosition.x + p.x * intensity, initialPosition.y + p.y * intensity, initialPosition.z});
        shakeTimer -= engine::Time::deltaTime();
    } else {
        canShake = false;
        Place(initialPosition);
    }
}

/*
 * Steers a castle bullet at its target each frame and, on contact, damages the target's
 * CharacterBrain and deactivates the bullet. SetBulletProperties belongs before enabling, since
 * InitProperties derives the speed from the target and time it stores.
 */
#include "battle/BulletBrain.h"

#include "battle/CastleController.h"
#include "battle/CharacterBrain.h"
#include "fx/AudioManager.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Time.h"

void BulletBrain::SetBulletProperties(float time, engine::GameObject* newTarget, std::shared_ptr<engine::Sprite> sprite) {
    target = newTarget;
    timeToHitTarget = time;
    if (spriteRenderer) spriteRenderer->sprite = std::move(sprite);
}

void BulletBrain::InitProperties() {
    initialPosition = transform().Position();
    // Damage is fixed when the bullet is enabled; a later change to the castle's damage does not
    // reach a bullet in flight.
    damage = CastleController::instance ? CastleController::instance->GetCastleDamage() : 0;
    bulletSpeed = GetBulletSpeed();
}

float BulletBrain::GetBulletSpeed() const {
    if (!target) return 50;
    // A target 12 units away with a time of 0.5 gives a speed of 24. The time must be above zero.
    return (target->transform.Position().XY() - initialPosition.XY()).Magnitude() / timeToHitTarget;
}

void BulletBrain::Move() {
    const float dt = engine::Time::deltaTime();
    if (!target) {
        transform().SetPosition(transform().Position() + transform().Right() * (GetBulletSpeed() * dt));
        return;
    }
    const engine::Vec2 here = transform().Position().XY();
    const engine::Vec2 there = target->transform.Position().XY();
    const engine::Vec2 direction = there - here;
    if (direction.x != 0 || direction.y != 0)
        transform().SetRotationZ(engine::LerpAngle(transform().RotationZ(), engine::LookAt2D(direction), 10 * dt));
    const float distance = direction.Magnitude();
    const float step = bulletSpeed * dt;
    // Landing on the target when it is within one step prevents overshoot, and also keeps a zero
    // distance out of the division.
    const engine::Vec2 next = distance <= step ? there : here + direction * (step / distance);
    transform().SetPosition({next.x, next.y, 0});
    if ((there - next).Magnitude() < distanceThreshold) {
        // A target without a CharacterBrain takes no damage, but the bullet still ends here.
        if (auto* brain = target->GetComponent<CharacterBrain>()) brain->TakeDamage(damage);
        PlayGameSound(AudioType::Hit);
        DisableObject();
    }
}

void BulletBrain::DisableObject() {
    target = nullptr;
    gameObject->SetActive(false);
}

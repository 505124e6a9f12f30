/*
 * Turns the weapon towards the front of the queue every frame and fires pooled bullets at it. The
 * target found by LookForTarget serves both the turning and the shot, and InitProperties must run
 * before a shot for the bullet to get its picture.
 */
#include "battle/WeaponBrain.h"

#include "battle/BulletBrain.h"
#include "battle/CharacterBrain.h"
#include "battle/ObjectPooler.h"
#include "battle/QueueController.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Time.h"

void WeaponBrain::Awake() { spriteRenderer = gameObject->GetComponent<engine::SpriteRenderer>(); }

void WeaponBrain::InitProperties() {
    // A weapon without a picture of its own shows the one its object has.
    if (spriteRenderer && settings->weaponSprite.sprite) spriteRenderer->sprite = settings->weaponSprite.sprite;
    bulletSprite = settings->bulletSprite.sprite;
}

void WeaponBrain::Update() {
    LookForTarget();
    RotateToTarget();
}

void WeaponBrain::LookForTarget() {
    // An empty queue leaves the last target as it was.
    if (!QueueController::instance) return;
    if (CharacterBrain* front = QueueController::instance->GetFirstInQueue()) target = front->gameObject;
}

void WeaponBrain::RotateToTarget() {
    if (!target) return;
    const engine::Vec2 direction = target->transform.Position().XY() - transform().Position().XY();
    // A zero direction has no angle, so the weapon keeps the one it has.
    if (direction.x == 0 && direction.y == 0) return;
    // Covers a share of the remaining angle each frame: at 0.02 seconds that is 0.2, so a gap of
    // 50 degrees shrinks by 10.
    transform().SetRotationZ(
        engine::LerpAngle(transform().RotationZ(), engine::LookAt2D(direction), 10 * engine::Time::deltaTime()));
}

void WeaponBrain::ShootAtTarget() {
    if (!target || !ObjectPooler::instance) return;
    engine::GameObject* bullet = ObjectPooler::instance->GetPooledObject(ObjectID::Bullet);
    if (!bullet) return;
    // The bullet is still inactive here; its place, angle and target are set before it is
    // activated.
    bullet->transform.SetPosition(transform().Position());
    bullet->transform.SetRotationZ(transform().RotationZ());
    auto* brain = bullet->GetComponent<BulletBrain>();
    if (brain) brain->SetBulletProperties(settings->timeToHitTarget, target, bulletSprite);
    bullet->SetActive(true);
}

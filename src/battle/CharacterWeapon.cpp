/*
 * Places a character's weapon by attack type and turns it in one of two ways. Each update eases a
 * ranged weapon towards the castle point read on enabling; a shot sets it to the arrow's direction
 * and blocks the easing until SetAttackState(false).
 */
#include "battle/CharacterWeapon.h"

#include "battle/ArcStep.h"
#include "battle/CastleController.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Time.h"

void CharacterWeapon::InitProperties() {
    if (CastleController::instance) targetPosition = CastleController::instance->GetCastleTargetPosition();
}

void CharacterWeapon::SetAttackType(AttackType type) {
    attackType = type;
    auto place = [this](const std::shared_ptr<engine::Sprite>& sprite, engine::Vec2 position) {
        if (auto* renderer = gameObject->GetComponent<engine::SpriteRenderer>()) renderer->sprite = sprite;
        transform().localPosition = {position.x, position.y, 0};
        // Clears the angle a former use left; a sword would keep it, since RotateToTarget skips
        // melee.
        transform().localRotationZ = 0;
        gameObject->SetActive(true);
    };
    switch (type) {
    case AttackType::Ranged: place(settings->rangedWeaponSprite.sprite, settings->rangedWeaponPosition); break;
    case AttackType::Melee: place(settings->meleeWeaponSprite.sprite, settings->meleeWeaponPosition); break;
    case AttackType::None: gameObject->SetActive(false); break;
    default: break;
    }
}

void CharacterWeapon::SetInitialPosition(engine::Vec3 position) {
    initialPosition = position;
    UpdateRotation();
}

void CharacterWeapon::DisableWeapon() { gameObject->SetActive(false); }

void CharacterWeapon::UpdateRotation() {
    const ArcStep step = ComputeArcStep(transform().Position().XY(), initialPosition.XY(), targetPosition.XY(),
                                        bulletSpeed, arcHeight, engine::Time::deltaTime());
    isAttacking = true;
    // A step without a facing leaves the weapon at its present angle.
    if (step.facing) transform().SetRotationZ(*step.facing);
}

void CharacterWeapon::RotateToTarget() {
    if (isAttacking || attackType == AttackType::Melee) return;
    const engine::Vec2 direction = targetPosition.XY() - transform().Position().XY();
    // A zero direction has no angle to turn to.
    if (direction.x == 0 && direction.y == 0) return;
    const float aim = engine::LookAt2D(direction);
    // Each frame covers a share of the remaining angle: at 0.02 s the share is 0.2, so 50 degrees
    // off shrinks to 40.
    transform().SetRotationZ(engine::LerpAngle(transform().RotationZ(), aim, 10 * engine::Time::deltaTime()));
}

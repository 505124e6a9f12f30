#pragma once
#include <memory>

#include "core/Enums.h"
#include "platform/render/Texture.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"

// The weapon a character holds: it turns towards the castle and, when an arrow leaves, holds
// the direction of the arrow's first step until the arrow lands.
class CharacterWeapon : public engine::Component {
public:
    AttackType attackType = AttackType::None;
    std::shared_ptr<engine::Sprite> rangedWeaponSprite;
    std::shared_ptr<engine::Sprite> meleeWeaponSprite;
    engine::Vec2 rangedWeaponPosition;
    engine::Vec2 meleeWeaponPosition;
    engine::Vec3 initialPosition;
    engine::Vec3 targetPosition;
    float bulletSpeed = 8;
    float arcHeight = 0.25f;
    bool isAttacking = false;

    void SetAttackType(AttackType type);
    void SetInitialPosition(engine::Vec3 position);
    void DisableWeapon();
    void SetAttackState(bool enable) { isAttacking = enable; }

    void OnEnable() override { InitProperties(); }
    void Update() override { RotateToTarget(); }

private:
    void InitProperties();
    void UpdateRotation();
    void RotateToTarget();
};

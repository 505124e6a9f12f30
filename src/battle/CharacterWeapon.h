#pragma once
#include <memory>

#include "core/Enums.h"
#include "core/SettingsTable.h"
#include "platform/render/Texture.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"

// The weapon pictures of the character template and where a character holds each.
struct CharacterWeaponSettings {
    SpriteRef rangedWeaponSprite{"weapon_bow"};
    SpriteRef meleeWeaponSprite{"weapon_sword"};
    engine::Vec2 rangedWeaponPosition{0.35f, 0.8f};
    engine::Vec2 meleeWeaponPosition{0.35f, 0.7f};
};

// The weapon a character holds: it turns towards the castle and, when an arrow leaves, holds
// the direction of the arrow's first step until the arrow lands.
class CharacterWeapon : public engine::Component {
public:
    AttackType attackType = AttackType::None;
    const CharacterWeaponSettings* settings = settings::Defaults<CharacterWeaponSettings>();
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

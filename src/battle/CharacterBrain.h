#pragma once
#include <memory>

#include "battle/CharacterWeapon.h"
#include "core/Enums.h"
#include "fx/HitEffect.h"
#include "fx/WorldLayoutGroup.h"
#include "platform/render/Texture.h"
#include "platform/runtime/Component.h"

namespace engine {
class Animator;
class GameObject;
class SpriteRenderer;
}
struct CharacterData;
class AbilityIconController;
class HealthBar;

// The character template's designer settings (the "characterTemplate" object of
// content/battle/battlefield.json): the bosses' scaling, the weapon's pictures and places, where
// the health bar and the icons sit and the hit flash, each read by its own component.
struct CharacterTemplateSettings : CharacterWeaponSettings, HitEffectSettings {
    float bossHealthIncreaseModifier = 0;
    float bossAttackDamageIncreaseModifier = 0;
    float healthBarHeight = 1.8f;
    float iconsHeight = 2.05f;
    WorldLayoutSettings iconRow{0.4f};  // the icons' row: its spacing is the file's iconSpacing

    float DeathFadeSeconds() const { return 4 * hitDuration; }

    static constexpr auto Fields() {
        using namespace settings;
        using S = CharacterTemplateSettings;
        return Table(Key("bossHealthIncreaseModifier", &S::bossHealthIncreaseModifier),
                     Key("bossAttackDamageIncreaseModifier", &S::bossAttackDamageIncreaseModifier),
                     Key("rangedWeaponSprite", &S::rangedWeaponSprite).Optional(),
                     Key("meleeWeaponSprite", &S::meleeWeaponSprite).Optional(),
                     Key("rangedWeaponPosition", &S::rangedWeaponPosition).Optional(),
                     Key("meleeWeaponPosition", &S::meleeWeaponPosition).Optional(),
                     Key("healthBarHeight", &S::healthBarHeight).Optional(), Key("iconsHeight", &S::iconsHeight).Optional(),
                     Key("iconSpacing", +[](S& s) -> float& { return s.iconRow.spacing; }).Optional(),
                     // The death fade divides by it.
                     Key("hitDuration", &S::hitDuration).Optional().Above(0));
    }
};

// Every character of the queue, ally or enemy, ordinary or boss: its stats from a designer
// record, its walk, its attacks, the hits it takes, its death and its walk into the castle.
class CharacterBrain : public engine::Component {
public:
    float health = 0;
    float damage = 0;
    float attackDamage = 0;
    float moveSpeed = 0;
    float currentHealth = 0;
    HealthBar* healthBar = nullptr;
    AttackType attackType = AttackType::None;
    float attackSpeed = 0;
    bool isBoss = false;
    const CharacterTemplateSettings* settings = settings::Defaults<CharacterTemplateSettings>();
    CharacterAnimationType animationType = CharacterAnimationType::Idle;
    const CharacterData* characterData = nullptr;
    float moveDistance = 0;
    bool isMovingToCastle = false;
    HitEffect* hitEffect = nullptr;
    engine::SpriteRenderer* spriteRenderer = nullptr;
    engine::Animator* animator = nullptr;
    AbilityIconController* abilityIconController = nullptr;
    CharacterWeapon* characterWeapon = nullptr;
    bool isLastTutorialCharacter = false;
    float distanceThreshold = 0.001f;
    bool isAttacking = false;
    engine::GameObject* targetWaypoint = nullptr;

    void SetCharacterData(const CharacterData* data);
    const CharacterData* GetCharacterData() const { return characterData; }
    void StartMoving(engine::GameObject* waypoint);
    void MoveToCastle(engine::GameObject* waypoint);
    void TakeDamage(float amount);
    void DisableObject();
    void EnableSheepMode(std::shared_ptr<engine::Sprite> sheepSprite);
    void SetTutorialCharacter() { isLastTutorialCharacter = true; }

    void OnEnable() override { InitProperties(); }
    void Update() override { Move(); }

private:
    void InitProperties();
    void Move();
    void DropGold();
    void PlayAnimation(CharacterAnimationType type);
    void Die();
    engine::Sequence RangedAttack();
    engine::Sequence MeleeAttack();
    engine::Sequence AttackLoop(AttackType type);
    void ShootArrow();
    engine::GameObject* ShowSlash();
};

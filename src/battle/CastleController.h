#pragma once
#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"
#include "platform/runtime/Ref.h"

namespace engine {
class Animator;
class GameObject;
}
class HitEffect;
class WeaponBrain;

// The player's castle: its numbers for the run, the hits and heals it takes, its fall (the
// revive offer first, game over after the revive) and its damage over time.
class CastleController : public engine::Component {
public:
    static inline engine::Ref<CastleController> instance;

    float baseHealth = 0;
    float baseDamage = 0;
    float baseDefense = 0;
    float baseRepairModifier = 0;
    float baseDamageTakenOvertime = 0;
    float difficultyMultiplier = 1.0f;
    float difficultyIncreaseSpeed = 0;
    WeaponBrain* weapon = nullptr;
    engine::GameObject* castleTarget = nullptr;
    bool hasDamageOvertime = false;
    float damageOvertimeTimeInterval = 0;
    float damageOvertimeValueIncrease = 0;
    HitEffect* hitEffect = nullptr;
    engine::Animator* animator = nullptr;

    void DamageCastle(float amount, bool isOvertimeDamage);
    void HealCastle(float amount);
    void Revive();
    void IncreaseDamageOvertime() { damageTakenOvertime += damageOvertimeValueIncrease; }
    void UpdateHealth(bool isUpgrading);
    void UpdateCastleDamage();
    void UpdateCastleDefense();
    void UpdateCastleRepair();
    float GetCastleDamage() const { return damage; }
    float GetCastleHealth() const { return currentHealth; }
    engine::Vec3 GetCastleTargetPosition() const;
    void ShootAtTarget();
    void PlayHitAnimation();

    float GetMaxHealth() const { return health; }
    float GetDefense() const { return defense; }
    float GetRepairModifier() const { return repairModifier; }
    float GetDamageTakenOvertime() const { return damageTakenOvertime; }
    bool IsCastleDestroyed() const { return isCastleDestroyed; }
    bool HasRevived() const { return hasRevived; }

    void Awake() override { instance = this; }
    void Start() override { InitProperties(); }

private:
    void InitProperties();
    void UpdateHealthSlider();
    engine::Sequence TakeDamageOvertime();

    float health = 0;
    float damage = 0;
    float defense = 0;
    float repairModifier = 0;
    float currentHealth = 0;
    float damageTakenOvertime = 0;
    bool isCastleDestroyed = false;
    bool hasRevived = false;
};

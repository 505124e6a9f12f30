#pragma once
#include "core/SettingsTable.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"
#include "platform/runtime/Ref.h"

namespace engine {
class Animator;
class GameObject;
}
class HitEffect;
class WeaponBrain;

// The castle's designer settings (the "castle" object of content/battle/battlefield.json): where
// it stands and its picture, which the scene places, and the base values of its numbers.
struct CastleSettings {
    engine::Vec2 position;
    engine::Vec2 target;  // the point arrows fly at and character weapons aim at
    SpriteRef sprite{"castle"};
    float baseHealth = 0;
    float baseDamage = 0;
    float baseDefense = 0;
    float baseRepairModifier = 0;
    float baseDamageTakenOvertime = 0;
    float difficultyIncreaseSpeed = 0;  // nothing reads it
    bool hasDamageOvertime = false;
    float damageOvertimeTimeInterval = 0;
    float damageOvertimeValueIncrease = 0;

    static constexpr auto Fields() {
        using namespace settings;
        using S = CastleSettings;
        return Table(Key("position", &S::position), Key("target", &S::target), Key("sprite", &S::sprite).Optional(),
                     Key("baseHealth", &S::baseHealth).Above(0),
                     // Without it no shot kills, and the tap tutorial's second part never ends.
                     Key("baseDamage", &S::baseDamage).Above(0), Key("baseDefense", &S::baseDefense),
                     // An over-time tick is multiplied by (1 - repair): above 1 it would heal.
                     Key("baseRepairModifier", &S::baseRepairModifier).AtMost(1),
                     // A negative tick would raise health past the maximum.
                     Key("baseDamageTakenOvertime", &S::baseDamageTakenOvertime).AtLeast(0),
                     Key("difficultyIncreaseSpeed", &S::difficultyIncreaseSpeed).Optional(),
                     Key("hasDamageOvertime", &S::hasDamageOvertime),
                     // With no positive interval the over-time tick would fire every frame, switched on or not.
                     Key("damageOvertimeTimeInterval", &S::damageOvertimeTimeInterval).Above(0),
                     // Added at every wave, also after the last: a negative one would turn the tick into healing.
                     Key("damageOvertimeValueIncrease", &S::damageOvertimeValueIncrease).AtLeast(0));
    }
};

// The player's castle: its numbers for the run, the hits and heals it takes, its fall (the
// revive offer first, game over after the revive) and its damage over time.
class CastleController : public engine::Component {
public:
    static inline engine::Ref<CastleController> instance;

    const CastleSettings* settings = settings::Defaults<CastleSettings>();
    float difficultyMultiplier = 1.0f;  // nothing reads it
    WeaponBrain* weapon = nullptr;
    engine::GameObject* castleTarget = nullptr;
    HitEffect* hitEffect = nullptr;
    engine::Animator* animator = nullptr;

    void DamageCastle(float amount, bool isOvertimeDamage);
    void HealCastle(float amount);
    void Revive();
    void IncreaseDamageOvertime() { damageTakenOvertime += settings->damageOvertimeValueIncrease; }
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

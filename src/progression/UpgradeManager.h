#pragma once
#include "core/Enums.h"
#include "core/SettingsTable.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

// The eight upgrade modifiers, one per upgrade type; the content's "startModifiers" object of
// content/ui/upgrade_trees.json gives the values each run starts from.
struct UpgradeModifiers {
    float weaponDamageModifier = 0;
    float castleDefenseModifier = 0;
    float castleHealthModifier = 0;
    int resourceAmountModifier = 0;
    int moraleLossModifier = 0;
    float resourceDropModifier = 0;
    float healingModifier = 0;
    float castleRepairModifier = 0;

    static constexpr auto Fields() {
        using namespace settings;
        using S = UpgradeModifiers;
        return Table(Key("weaponDamageModifier", &S::weaponDamageModifier).Optional(),
                     Key("castleDefenseModifier", &S::castleDefenseModifier).Optional(),
                     Key("castleHealthModifier", &S::castleHealthModifier).Optional(),
                     Key("resourceAmountModifier", &S::resourceAmountModifier).Optional(),
                     Key("moraleLossModifier", &S::moraleLossModifier).Optional(),
                     Key("resourceDropModifier", &S::resourceDropModifier).Optional(),
                     Key("healingModifier", &S::healingModifier).Optional(),
                     Key("castleRepairModifier", &S::castleRepairModifier).Optional());
    }
};

// The run's accumulated upgrade modifiers, one per upgrade type. Bought upgrades add to them;
// the castle and the drops convert their base values through them. Nothing is saved.
// The modifiers it holds (its UpgradeModifiers) start at the settings' values each run; only
// IncreaseUpgradeModifier changes them, and others see them through GetUpgradeConvertedValue.
class UpgradeManager : public engine::Component, public UpgradeModifiers {
public:
    static inline engine::Ref<UpgradeManager> instance;

    const UpgradeModifiers* settings = settings::Defaults<UpgradeModifiers>();

    void Awake() override {
        instance = this;
        static_cast<UpgradeModifiers&>(*this) = *settings;
    }

    // Adds `amount` to the modifier of `upgradeType`; for the four castle stats the castle
    // recomputes the stat at once.
    void IncreaseUpgradeModifier(UpgradeType upgradeType, float amount);
    float GetUpgradeConvertedValue(UpgradeType upgradeType, float amount) const;

    // Drops the fraction toward zero; out-of-range values (and NaN, as 0) are clamped into the
    // int range first, since the plain conversion would be undefined there.
    static int Truncate(float value);

private:
    void IncreaseWeaponDamageModifier(float amount) { weaponDamageModifier += amount; }
    void IncreaseCastleDefenseModifier(float amount) { castleDefenseModifier += amount; }
    void IncreaseCastleHealthModifier(float amount) { castleHealthModifier += amount; }
    void IncreaseResourceAmountModifier(int amount) { resourceAmountModifier = SaturatedAdd(resourceAmountModifier, amount); }
    void IncreaseMoraleLossModifier(int amount) { moraleLossModifier = SaturatedAdd(moraleLossModifier, amount); }
    void IncreaseResourceDropModifier(float amount) { resourceDropModifier += amount; }
    void IncreaseHealingModifier(float amount) { healingModifier += amount; }
    void IncreaseCastleRepair(float amount) { castleRepairModifier += amount; }

    float ConvertWeaponDamageModifier(float amount) const { return weaponDamageModifier + amount; }
    float ConvertCastleDefenseModifier(float amount) const { return castleDefenseModifier + amount; }
    float ConvertCastleHealthModifier(float amount) const { return castleHealthModifier + amount; }
    int ConvertResourceAmountModifier(int amount) const { return SaturatedAdd(amount, resourceAmountModifier); }
    int ConvertMoraleLossModifier(int amount) const;
    float ConvertResourceDropModifier(float amount) const { return (1.0f + resourceDropModifier) * amount; }
    float ConvertHealingModifier(float amount) const { return (1.0f + healingModifier) * amount; }
    float ConvertCastleRepair(float amount) const { return castleRepairModifier + amount; }

    static int SaturatedAdd(int a, int b);
};

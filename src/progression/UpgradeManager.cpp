/*
 * Keeps the run's upgrade modifiers and applies them to base values. IncreaseUpgradeModifier picks
 * the modifier by type and adds to it; for the castle's own stats it then has the castle
 * recompute. GetUpgradeConvertedValue combines the same modifier with a base value and changes
 * nothing. The whole-number modifiers go through Truncate and saturating arithmetic, so large
 * amounts stop at the int limits instead of overflowing.
 */
#include "progression/UpgradeManager.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/runtime/WholeNumber.h"
#include "battle/CastleController.h"

namespace {

int Clamped(int64_t v) {
    if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

} // namespace

int UpgradeManager::Truncate(float value) {
    // NaN fails both range comparisons below, so without this test it would reach the cast.
    if (std::isnan(value)) return 0;
    // 2147483647 is not a float; 2^31 is the first float above the range.
    if (value >= 2147483648.0f) return std::numeric_limits<int>::max();
    if (value <= -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

int UpgradeManager::SaturatedAdd(int a, int b) { return engine::SaturatedAdd(a, b); }

int UpgradeManager::ConvertMoraleLossModifier(int amount) const {
    // The product is formed in 64 bits, where two ints cannot overflow: 100000 times a modifier of
    // 50000 gives 5000000000, clamped to 2147483647.
    return Clamped(static_cast<int64_t>(amount) * moraleLossModifier);
}

void UpgradeManager::IncreaseUpgradeModifier(UpgradeType upgradeType, float amount) {
    CastleController* castle = CastleController::instance.Get();
    switch (upgradeType) {
    case UpgradeType::WeaponDamage:
        IncreaseWeaponDamageModifier(amount);
        // Comes after the increase, so that the castle recomputes with the new modifier.
        if (castle) castle->UpdateCastleDamage();
        break;
    case UpgradeType::CastleDefense:
        IncreaseCastleDefenseModifier(amount);
        if (castle) castle->UpdateCastleDefense();
        break;
    case UpgradeType::CastleHealth:
        IncreaseCastleHealthModifier(amount);
        if (castle) castle->UpdateHealth(true);
        break;
    // The fraction is lost at each call: two amounts of 0.5 add nothing.
    case UpgradeType::ResourceAmount: IncreaseResourceAmountModifier(Truncate(amount)); break;
    case UpgradeType::ResourceDrop: IncreaseResourceDropModifier(amount); break;
    case UpgradeType::MoraleLoss: IncreaseMoraleLossModifier(Truncate(amount)); break;
    case UpgradeType::Healing: IncreaseHealingModifier(amount); break;
    case UpgradeType::CastleRepair:
        IncreaseCastleRepair(amount);
        if (castle) castle->UpdateCastleRepair();
        break;
    default: break;  // not a type of the game: nothing changes
    }
}

float UpgradeManager::GetUpgradeConvertedValue(UpgradeType upgradeType, float amount) const {
    switch (upgradeType) {
    case UpgradeType::WeaponDamage: return ConvertWeaponDamageModifier(amount);
    case UpgradeType::CastleDefense: return ConvertCastleDefenseModifier(amount);
    case UpgradeType::CastleHealth: return ConvertCastleHealthModifier(amount);
    case UpgradeType::ResourceAmount: return static_cast<float>(ConvertResourceAmountModifier(Truncate(amount)));
    case UpgradeType::ResourceDrop: return ConvertResourceDropModifier(amount);
    case UpgradeType::MoraleLoss: return static_cast<float>(ConvertMoraleLossModifier(Truncate(amount)));
    case UpgradeType::Healing: return ConvertHealingModifier(amount);
    case UpgradeType::CastleRepair: return ConvertCastleRepair(amount);
    default: return amount;
    }
}

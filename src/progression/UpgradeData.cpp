/*
 * Applies one bought upgrade to the run's modifiers and builds its display texts: captions come
 * from the localization keys, the value from the amount itself.
 */
#include "progression/UpgradeData.h"

#include <cmath>
#include <cstdio>

#include "core/LoadingManager.h"
#include "progression/UpgradeManager.h"

void UpgradeData::ExecuteUpgrade() const {
    // Without a manager the upgrade has no effect.
    if (UpgradeManager::instance) UpgradeManager::instance->IncreaseUpgradeModifier(upgradeType, modifierAmount);
}

std::string UpgradeData::GetLocalizedName() const { return LoadingManager::GetLocalizedText(nameLocalizationKey); }

std::string UpgradeData::GetLocalizedDescription() const {
    return LoadingManager::GetLocalizedText(descriptionLocalizationKey);
}

std::string UpgradeData::GetLocalizedDescriptionValue() const {
    return LoadingManager::GetLocalizedText(valueDescriptionLocalizationKey);
}

std::string UpgradeData::GetDisplayedValue() const {
    // Rounded to a hundredth first so 0.15f * 100 (14.9999...) shows as 15.
    const double shown = isMultiplicative ? static_cast<double>(modifierAmount) * 100.0 : modifierAmount;
    const double rounded = std::round(shown * 100.0) / 100.0;
    char buffer[64];
    // Whole numbers avoid %g, which keeps six significant digits and would show 2500000 as
    // +2.5e+06.
    if (rounded == std::floor(rounded)) std::snprintf(buffer, sizeof buffer, "%+.0f", rounded);
    else std::snprintf(buffer, sizeof buffer, "%+g", rounded);
    std::string text = buffer;
    // A small negative such as -0.001 rounds to negative zero, which prints as "-0".
    if (text == "-0") text = "+0";
    return isMultiplicative ? text + "%" : text;
}

#pragma once
#include <string>

#include "core/Enums.h"
#include "core/LoadingManager.h"
#include "progression/UpgradeManager.h"

namespace engine {
struct Sprite;
}

// Designer record of one upgrade (placeholder until the progression records land).
struct UpgradeData {
    std::string upgradeName;
    std::string nameLocalizationKey;
    std::string upgradeDescription;
    std::string descriptionLocalizationKey;
    std::string upgradeValueDescription;
    std::string valueDescriptionLocalizationKey;
    int upgradeNumber = 0;
    const engine::Sprite* upgradeIcon = nullptr;
    int upgradePrice = 0;
    float modifierAmount = 0;
    UpgradeType upgradeType = UpgradeType::WeaponDamage;
    bool isMultiplicative = false;

    void ExecuteUpgrade() const {
        if (UpgradeManager::instance) UpgradeManager::instance->IncreaseUpgradeModifier(upgradeType, modifierAmount);
    }
    std::string GetLocalizedName() const { return LoadingManager::GetLocalizedText(nameLocalizationKey); }
    std::string GetLocalizedDescription() const { return LoadingManager::GetLocalizedText(descriptionLocalizationKey); }
    std::string GetLocalizedDescriptionValue() const {
        return LoadingManager::GetLocalizedText(valueDescriptionLocalizationKey);
    }
};

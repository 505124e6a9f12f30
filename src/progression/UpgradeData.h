#pragma once
#include <string>

#include "core/Enums.h"
#include "core/SettingsTable.h"

namespace engine {
struct Sprite;
}

// The designer's record of one purchasable upgrade; shared read-only.
struct UpgradeData {
    std::string upgradeName;  // for the designer
    std::string nameLocalizationKey;
    std::string upgradeDescription;  // for the designer
    std::string descriptionLocalizationKey;
    std::string upgradeValueDescription;  // for the designer
    std::string valueDescriptionLocalizationKey;
    int upgradeNumber = 0;
    const engine::Sprite* upgradeIcon = nullptr;
    int upgradePrice = 0;
    float modifierAmount = 0;
    UpgradeType upgradeType = UpgradeType::WeaponDamage;
    bool isMultiplicative = false;  // display only: shown as a percentage

    static constexpr auto Fields() {
        using namespace settings;
        using S = UpgradeData;
        return Table(Key("upgradeName", &S::upgradeName).Optional(), Key("nameLocalizationKey", &S::nameLocalizationKey),
                     Key("upgradeDescription", &S::upgradeDescription).Optional(),
                     Key("descriptionLocalizationKey", &S::descriptionLocalizationKey),
                     Key("upgradeValueDescription", &S::upgradeValueDescription).Optional(),
                     Key("valueDescriptionLocalizationKey", &S::valueDescriptionLocalizationKey),
                     Key("upgradeNumber", &S::upgradeNumber), Key("upgradeIcon", &S::upgradeIcon),
                     // Spent through the gold counter with its sign turned.
                     Key("upgradePrice", &S::upgradePrice).AtLeast(0).Why("buying would give gold"),
                     Key("modifierAmount", &S::modifierAmount), Key("upgradeType", &S::upgradeType),
                     Key("isMultiplicative", &S::isMultiplicative));
    }

    // Adds the amount to the run's modifier of its type.
    void ExecuteUpgrade() const;
    // Looked up afresh at every call, so a change of language shows at once.
    std::string GetLocalizedName() const;
    std::string GetLocalizedDescription() const;
    std::string GetLocalizedDescriptionValue() const;
    // The value as shown with the caption: "+15%" for a multiplicative 0.15, "+5" for 5.
    std::string GetDisplayedValue() const;
};

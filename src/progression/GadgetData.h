#pragma once
#include <string>

#include "core/Enums.h"
#include "core/LoadingManager.h"

namespace engine {
struct Sprite;
}

// Designer record of one gadget (placeholder until the progression records land).
struct GadgetData {
    std::string gadgetName;
    std::string nameLocalizationKey;
    std::string description;
    std::string descriptionLocalizationKey;
    const engine::Sprite* icon = nullptr;
    const engine::Sprite* slotIcon = nullptr;
    float cooldownDuration = 0;
    float effectDuration = 0;
    GadgetType gadgetType = GadgetType::CallForAid;

    std::string GetLocalizedName() const { return LoadingManager::GetLocalizedText(nameLocalizationKey); }
    std::string GetLocalizedDescription() const { return LoadingManager::GetLocalizedText(descriptionLocalizationKey); }
};

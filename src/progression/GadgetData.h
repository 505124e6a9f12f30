#pragma once
#include <string>

#include "core/Enums.h"

namespace engine {
struct Sprite;
}

// The designer's record of one gadget; shared read-only.
struct GadgetData {
    std::string gadgetName;  // logged when offered, never shown
    std::string nameLocalizationKey;
    std::string description;  // for the designer
    std::string descriptionLocalizationKey;
    const engine::Sprite* icon = nullptr;      // on the choice button
    const engine::Sprite* slotIcon = nullptr;  // in the HUD slot
    float cooldownDuration = 0;  // seconds of scaled time between active phases
    float effectDuration = 0;    // seconds of scaled time of an active phase
    GadgetType gadgetType = GadgetType::CallForAid;

    std::string GetLocalizedName() const;
    std::string GetLocalizedDescription() const;
    void ExecuteGadget() const;
};

#pragma once
#include <string>

#include "core/Enums.h"
#include "core/SettingsTable.h"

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

    static constexpr auto Fields() {
        using namespace settings;
        using S = GadgetData;
        return Table(Key("gadgetName", &S::gadgetName), Key("nameLocalizationKey", &S::nameLocalizationKey),
                     Key("description", &S::description).Optional(),
                     Key("descriptionLocalizationKey", &S::descriptionLocalizationKey), Key("icon", &S::icon),
                     Key("slotIcon", &S::slotIcon), Key("cooldownDuration", &S::cooldownDuration),
                     Key("effectDuration", &S::effectDuration), Key("gadgetType", &S::gadgetType));
    }
    static void Check(const GadgetData& g, settings::Checker& check) {
        // A timed gadget's cycle must take time, or it would restart every frame.
        const bool timed = g.gadgetType == GadgetType::CallForAid || g.gadgetType == GadgetType::BelowZero;
        check.Check(!timed || g.effectDuration > 0, "effectDuration", "must be greater than 0 for this gadget");
        check.Check(g.gadgetType == GadgetType::Bloodthirst || g.cooldownDuration > 0, "cooldownDuration",
                    "must be greater than 0 for a gadget with a cycle");
    }

    std::string GetLocalizedName() const;
    std::string GetLocalizedDescription() const;
    void ExecuteGadget() const;
};

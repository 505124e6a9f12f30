#pragma once
#include <string>
#include <vector>

#include "battle/ObjectPoolItem.h"
#include "core/SettingsTable.h"
#include "fx/BloodSpray.h"
#include "progression/GadgetData.h"
#include "progression/GadgetManager.h"
#include "progression/GoldCoinPopup.h"
#include "progression/MoraleManager.h"
#include "progression/ResourcesManager.h"
#include "progression/ScoreManager.h"

// The pool rows of progression's objects.
struct ProgressionPools {
    PoolSettings coins, moralePopups, bloodSprays;

    static constexpr auto Fields() {
        using namespace settings;
        using S = ProgressionPools;
        return Table(Key("coins", &S::coins), Key("moralePopups", &S::moralePopups), Key("bloodSprays", &S::bloodSprays));
    }
};

// content/progression/progression.json: the settings of gold, score, morale, the flying coin and
// the blood spray.
struct ProgressionSettings {
    ResourcesSettings gold;
    ScoreSettings score;
    MoraleSettings morale;
    GoldCoinSettings coin;
    BloodSpraySettings bloodSpray;
    ProgressionPools pools;

    static constexpr auto Fields() {
        using namespace settings;
        using S = ProgressionSettings;
        return Table(Key("gold", &S::gold).Optional(), Key("score", &S::score).Optional(), Key("morale", &S::morale),
                     Key("coin", &S::coin), Key("bloodSpray", &S::bloodSpray).Optional(), Key("pools", &S::pools));
    }
};

// content/progression/gadgets.json: the gadget records, the number of HUD slots and the effects.
// The records keep their addresses for as long as the content lives.
struct GadgetSettings {
    int gadgetSlots = 0;
    std::vector<GadgetData> gadgets;
    GadgetEffectSettings effects;

    // The HUD shows its slots in one row along an edge, under the morale button on a wide screen.
    static constexpr int kMaxSlots = 5;

    static constexpr auto Fields() {
        using namespace settings;
        using S = GadgetSettings;
        return Table(Key("gadgetSlots", &S::gadgetSlots).Between(0, kMaxSlots), Key("gadgets", &S::gadgets).Count(0, 100),
                     Key("effects", &S::effects));
    }
    static void Check(const GadgetSettings& g, settings::Checker& check) {
        // Every offer needs two gadgets still in the pool and each grant takes one out, so a run
        // with slots needs at least one gadget more than it has slots. Any number of gadgets of
        // any types will do otherwise.
        check.Check(g.gadgetSlots == 0 || g.gadgetSlots < static_cast<int>(g.gadgets.size()), "gadgetSlots",
                    "must be fewer than the gadgets (" + std::to_string(g.gadgets.size()) +
                        "): every offer shows two gadgets still on offer");
    }
};

// The designer data of gold, score, morale and gadgets, read from content/progression/ and
// checked against the limits the game relies on (the upgrades are UpgradeTreesContent's).
struct ProgressionContent : ProgressionSettings, GadgetSettings {
    // Reads the two files of `directory`; false after logging every refused field, each naming
    // its file and field (also added to `problems` when given). Sprites are the content's being
    // loaded (none without one).
    static bool Load(const std::string& directory, ProgressionContent& out, std::vector<std::string>* problems = nullptr);
};

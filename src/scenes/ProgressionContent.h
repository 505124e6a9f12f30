#pragma once
#include <memory>
#include <string>
#include <vector>

#include "scenes/ContentReader.h"

#include "core/Enums.h"
#include "platform/runtime/Math.h"
#include "progression/GadgetData.h"

class GameContent;

// The designer data of gold, score, morale and gadgets, read from content/progression/ and
// checked against the limits the game relies on (the upgrades are UpgradeTreesContent's).
struct ProgressionContent {
    std::vector<std::unique_ptr<GadgetData>> gadgets;
    int gadgetSlots = 0;

    struct Effects {
        float enemySpawnModifier = 0;
        std::string sheepSprite = "sheep";
        engine::Vec2 callForAidPosition;
        engine::Vec2 shieldPosition;
        int shieldHealth = 3;
        std::string shieldSprite = "shield_dome";
        std::vector<std::string> shieldHealthSprites;
        std::string belowZeroFillSprite, belowZeroBackgroundSprite, belowZeroFrameSprite;
    } effects;

    int startGold = 0;
    int startScore = 0;

    struct Morale {
        int startMorale = 0;
        int happyMoraleAmount = 10, badMoraleAmount = -5, reallyBadMoraleAmount = -15;
        float happyMoraleModifier = 0.5f, neutralMoraleModifier = 1, badMoraleModifier = 2, reallyBadMoraleModifier = 3;
        std::string happySprite = "ui_morale_happy", neutralSprite = "ui_morale_neutral", badSprite = "ui_morale_bad",
                    reallyBadSprite = "ui_morale_reallybad";
        std::string popupUpIcon = "morale_up", popupDownIcon = "morale_down";
    } morale;

    struct Coin {
        float animationDuration = 1;
        std::string sprite = "coin";
        engine::Vec2 size{64, 64};
    } coin;

    struct BloodSpray {
        float duration = 0.6f;
        std::string sprite = "blood_spray";
        int burstCount = 16;  // drops in one spray
        engine::Color color{0.7f, 0.05f, 0.05f, 1};
    } bloodSpray;

    using Pool = PoolSize;
    Pool coinPool, moralePopupPool, bloodSprayPool;

    // Reads the two files of `directory`; false after logging every refused field, each naming
    // its file and field (also added to `problems` when given). Sprites come from `content`.
    static bool Load(const std::string& directory, GameContent* content, ProgressionContent& out,
                     std::vector<std::string>* problems = nullptr);
};

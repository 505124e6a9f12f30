#pragma once
#include <deque>
#include <string>
#include <vector>

#include "progression/UpgradeData.h"

class GameContent;

// The one upgrade file (content/ui/upgrade_trees.json): the upgrade screen's trees, each tree's
// records in buying order, the two line sprites, and the start values of the run's modifiers.
// The screen shows these records and buying one applies that same record. Records keep their
// addresses for as long as this object lives.
class UpgradeTreesContent {
public:
    struct Tree {
        std::string name;
        std::vector<const UpgradeData*> upgrades;
    };
    std::vector<Tree> trees;
    std::string lockedLineSprite = "ui_slot";
    std::string availableLineSprite = "ui_button_blue";

    struct StartModifiers {
        float weaponDamage = 0, castleDefense = 0, castleHealth = 0;
        int resourceAmount = 0, moraleLoss = 0;
        float resourceDrop = 0, healing = 0, castleRepair = 0;
    } startModifiers;

    UpgradeTreesContent() = default;
    UpgradeTreesContent(const UpgradeTreesContent&) = delete;
    UpgradeTreesContent& operator=(const UpgradeTreesContent&) = delete;

    static constexpr const char* kFile = "upgrade_trees.json";
    // False (errors logged, each naming the file and field, and added to `problems` when given)
    // when the file is missing or a field is refused. Sprites come from `content` when given.
    bool Load(const std::string& path, GameContent* content, std::vector<std::string>* problems = nullptr);

private:
    std::deque<UpgradeData> records;
};

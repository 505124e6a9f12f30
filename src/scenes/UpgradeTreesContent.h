#pragma once
#include <deque>
#include <string>
#include <vector>

#include "progression/UpgradeData.h"

class GameContent;

// The upgrade screen's trees as the designer lists them: each tree's records in buying order
// and the two line sprites. Records keep their addresses for as long as this object lives.
class UpgradeTreesContent {
public:
    struct Tree {
        std::string name;
        std::vector<const UpgradeData*> upgrades;
    };
    std::vector<Tree> trees;
    std::string lockedLineSprite = "ui_slot";
    std::string availableLineSprite = "ui_button_blue";

    // False (errors logged, naming the file and field) when the file is missing or a record is
    // refused; what could be read is kept.
    bool Load(const std::string& path, GameContent& content);
    // The trees of content/ui/upgrade_trees.json, read once per process.
    static const UpgradeTreesContent& Shared(GameContent& content);

private:
    std::deque<UpgradeData> records;
};

#pragma once
#include <string>
#include <vector>

#include "core/SettingsTable.h"
#include "progression/UpgradeData.h"
#include "progression/UpgradeManager.h"
#include "ui/UpgradeTree.h"

// One tree of content/ui/upgrade_trees.json: its records in buying order.
struct UpgradeTreeRecords {
    std::string name;
    std::vector<UpgradeData> upgrades;

    // The upgrade screen lays a tree out in one column of finger-sized buttons, each with its
    // price under it and a line down to the next: more than this and they overlap.
    static constexpr size_t kMaxUpgrades = 3;

    static constexpr auto Fields() {
        using namespace settings;
        // The screen opens on a tree's first upgrade.
        return Table(Key("name", &UpgradeTreeRecords::name).Optional(),
                     Key("upgrades", &UpgradeTreeRecords::upgrades).Count(1, kMaxUpgrades));
    }
};

// content/ui/upgrade_trees.json as the file gives it: the trees' line looks, their records and
// the run's start modifiers.
struct UpgradeTreesFile : UpgradeTreeSettings {
    std::vector<UpgradeTreeRecords> treeRecords;
    UpgradeModifiers startModifiers;  // the run's modifiers start from these

    // The upgrade screen sets its trees side by side as columns of finger-sized buttons: more
    // than this and the columns overlap.
    static constexpr size_t kMaxTrees = 6;

    static constexpr auto Fields() {
        using namespace settings;
        using S = UpgradeTreesFile;
        return Table(Key("lockedLineSprite", &S::lockedLineSprite).Optional(),
                     Key("availableLineSprite", &S::availableLineSprite).Optional(),
                     Key("trees", &S::treeRecords).Count(1, kMaxTrees), Key("startModifiers", &S::startModifiers).Optional());
    }
};

// The one upgrade file: the upgrade screen's trees, each tree's records in buying order, the two
// line sprites, and the start values of the run's modifiers. The screen shows these records and
// buying one applies that same record. Records keep their addresses for as long as this lives.
class UpgradeTreesContent : public UpgradeTreesFile {
public:
    struct Tree {
        std::string name;
        std::vector<const UpgradeData*> upgrades;
    };
    std::vector<Tree> trees;

    UpgradeTreesContent() = default;
    UpgradeTreesContent(const UpgradeTreesContent&) = delete;
    UpgradeTreesContent& operator=(const UpgradeTreesContent&) = delete;

    static constexpr const char* kFile = "upgrade_trees.json";
    // False (errors logged, each naming the file and field, and added to `problems` when given)
    // when the file is missing or a field is refused. Sprites are the content's being loaded.
    bool Load(const std::string& path, std::vector<std::string>* problems = nullptr);
    // The castle's repair fraction with every repair upgrade bought, from the castle's base: above
    // 1 an over-time tick would heal it past its maximum. Empty when it stays at most 1.
    std::string RepairProblem(float baseRepairModifier) const;
};

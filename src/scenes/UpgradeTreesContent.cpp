/*
 * Reads the upgrade file into records, builds the trees that point into them, and checks what the
 * repair upgrades add up to.
 */
#include "scenes/UpgradeTreesContent.h"

#include <sstream>

#include "scenes/SettingsReader.h"

bool UpgradeTreesContent::Load(const std::string& path, std::vector<std::string>* problems) {
    // A repeated load starts from defaults; the old trees point into the records dropped here, so
    // they are cleared next.
    static_cast<UpgradeTreesFile&>(*this) = UpgradeTreesFile{};
    trees.clear();
    ContentReader r(kFile);
    nlohmann::json doc;
    if (r.Open(path, doc)) r.Read(doc, "", static_cast<UpgradeTreesFile&>(*this));
    // Addresses are taken only after reading ends, since a growing vector would move its records.
    for (const UpgradeTreeRecords& t : treeRecords) {
        Tree tree{t.name, {}};
        for (const UpgradeData& u : t.upgrades) tree.upgrades.push_back(&u);
        trees.push_back(std::move(tree));
    }
    r.LogProblems();
    if (problems) problems->insert(problems->end(), r.Problems().begin(), r.Problems().end());
    return r.Ok();
}

std::string UpgradeTreesContent::RepairProblem(float baseRepairModifier) const {
    // Base 0.5, start 0.25 and two upgrades of 0.125 reach exactly 1, which passes.
    double repair = static_cast<double>(baseRepairModifier) + startModifiers.castleRepairModifier;
    for (const UpgradeTreeRecords& t : treeRecords)
        for (const UpgradeData& u : t.upgrades)
            if (u.upgradeType == UpgradeType::CastleRepair) repair += u.modifierAmount;
    if (repair <= 1) return {};
    std::ostringstream why;
    why << kFile << ": field 'trees' takes the castle's repair to " << repair
        << " with every CastleRepair upgrade bought (from castle.baseRepairModifier of battlefield.json and "
           "startModifiers.castleRepairModifier): it must stay at most 1, or an over-time tick would heal the castle";
    return why.str();
}

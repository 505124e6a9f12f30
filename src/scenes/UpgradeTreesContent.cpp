#include "scenes/UpgradeTreesContent.h"

#include <nlohmann/json.hpp>

#include "scenes/ContentReader.h"
#include "scenes/GameContent.h"

using nlohmann::json;

namespace {

void ReadUpgrade(ContentReader& r, const json& u, const std::string& path, GameContent* content, UpgradeData& d) {
    r.Text(u, path, "upgradeName", d.upgradeName, false);
    r.Text(u, path, "nameLocalizationKey", d.nameLocalizationKey);
    r.Text(u, path, "upgradeDescription", d.upgradeDescription, false);
    r.Text(u, path, "descriptionLocalizationKey", d.descriptionLocalizationKey);
    r.Text(u, path, "upgradeValueDescription", d.upgradeValueDescription, false);
    r.Text(u, path, "valueDescriptionLocalizationKey", d.valueDescriptionLocalizationKey);
    r.Integer(u, path, "upgradeNumber", d.upgradeNumber);
    r.Integer(u, path, "upgradePrice", d.upgradePrice);
    // A negative price would pay the player for buying.
    r.Check(d.upgradePrice >= 0, path + ".upgradePrice", "must not be negative: buying would give gold");
    r.Number(u, path, "modifierAmount", d.modifierAmount);
    r.Flag(u, path, "isMultiplicative", d.isMultiplicative);
    std::string icon, type;
    r.Sprite(u, path, "upgradeIcon", icon);
    if (content && !icon.empty()) d.upgradeIcon = content->Sprite(icon);
    r.Text(u, path, "upgradeType", type);
    if (auto v = EnumFromString<UpgradeType>(type)) d.upgradeType = *v;
    else if (!type.empty()) r.Refuse(path + ".upgradeType", "is not an upgrade type: '" + type + "'");
}

void ReadStartModifiers(ContentReader& r, const json& doc, UpgradeTreesContent::StartModifiers& s) {
    const json* m = r.Child(doc, "", "startModifiers", false, false);
    if (!m) return;
    r.Number(*m, "startModifiers", "weaponDamageModifier", s.weaponDamage, false);
    r.Number(*m, "startModifiers", "castleDefenseModifier", s.castleDefense, false);
    r.Number(*m, "startModifiers", "castleHealthModifier", s.castleHealth, false);
    r.Integer(*m, "startModifiers", "resourceAmountModifier", s.resourceAmount, false);
    r.Integer(*m, "startModifiers", "moraleLossModifier", s.moraleLoss, false);
    r.Number(*m, "startModifiers", "resourceDropModifier", s.resourceDrop, false);
    r.Number(*m, "startModifiers", "healingModifier", s.healing, false);
    r.Number(*m, "startModifiers", "castleRepairModifier", s.castleRepair, false);
}

} // namespace

bool UpgradeTreesContent::Load(const std::string& path, GameContent* content, std::vector<std::string>* problems) {
    trees.clear();
    records.clear();
    lockedLineSprite = "ui_slot";
    availableLineSprite = "ui_button_blue";
    startModifiers = {};
    ContentReader r(kFile);
    json doc;
    if (r.Open(path, doc)) {
        r.Sprite(doc, "", "lockedLineSprite", lockedLineSprite, false);
        r.Sprite(doc, "", "availableLineSprite", availableLineSprite, false);
        if (const json* list = r.Child(doc, "", "trees", true)) {
            for (size_t t = 0; t < list->size(); ++t) {
                const json& tj = (*list)[t];
                const std::string tp = "trees[" + std::to_string(t) + "]";
                if (!tj.is_object()) {
                    r.Refuse(tp, "must be an object");
                    continue;
                }
                Tree tree;
                r.Text(tj, tp, "name", tree.name, false);
                const json* ups = r.Child(tj, tp, "upgrades", true);
                for (size_t i = 0; ups && i < ups->size(); ++i) {
                    const std::string up = tp + ".upgrades[" + std::to_string(i) + "]";
                    if (!(*ups)[i].is_object()) {
                        r.Refuse(up, "must be an object");
                        continue;
                    }
                    records.emplace_back();
                    ReadUpgrade(r, (*ups)[i], up, content, records.back());
                    tree.upgrades.push_back(&records.back());
                }
                // The screen opens on a tree's first upgrade; a tree without one has nothing to show.
                if (ups) r.Check(!tree.upgrades.empty(), tp + ".upgrades", "must hold at least one upgrade");
                trees.push_back(std::move(tree));
            }
            r.Check(!trees.empty(), "trees", "must hold at least one tree");
        }
        ReadStartModifiers(r, doc, startModifiers);
    }
    r.LogProblems();
    if (problems) problems->insert(problems->end(), r.Problems().begin(), r.Problems().end());
    return r.Ok();
}

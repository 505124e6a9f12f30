#include "scenes/UpgradeTreesContent.h"

#include <memory>

#include <nlohmann/json.hpp>

#include "platform/runtime/Application.h"
#include "platform/runtime/Files.h"
#include "scenes/ContentReader.h"
#include "scenes/GameContent.h"

bool UpgradeTreesContent::Load(const std::string& path, GameContent& content) {
    *this = UpgradeTreesContent{};
    ContentReader r("upgrade_trees.json");
    nlohmann::json doc;
    if (r.Open(path, doc)) {
        if (doc.contains("lockedLineSprite")) r.Text(doc, "", "lockedLineSprite", lockedLineSprite);
        if (doc.contains("availableLineSprite")) r.Text(doc, "", "availableLineSprite", availableLineSprite);
        if (const nlohmann::json* list = r.Child(doc, "", "trees", true)) {
            for (size_t t = 0; t < list->size(); ++t) {
                const nlohmann::json& tj = (*list)[t];
                const std::string tp = "trees[" + std::to_string(t) + "]";
                Tree tree;
                r.Text(tj, tp, "name", tree.name, false);
                const nlohmann::json* ups = r.Child(tj, tp, "upgrades", true);
                for (size_t i = 0; ups && i < ups->size(); ++i) {
                    const nlohmann::json& uj = (*ups)[i];
                    const std::string up = tp + ".upgrades[" + std::to_string(i) + "]";
                    UpgradeData d;
                    r.Text(uj, up, "upgradeName", d.upgradeName, false);
                    r.Text(uj, up, "nameLocalizationKey", d.nameLocalizationKey);
                    r.Text(uj, up, "descriptionLocalizationKey", d.descriptionLocalizationKey);
                    r.Text(uj, up, "valueDescriptionLocalizationKey", d.valueDescriptionLocalizationKey);
                    r.Integer(uj, up, "upgradeNumber", d.upgradeNumber);
                    r.Integer(uj, up, "upgradePrice", d.upgradePrice);
                    r.Check(d.upgradePrice >= 0, up + ".upgradePrice", "must not be negative");
                    r.Number(uj, up, "modifierAmount", d.modifierAmount);
                    r.Flag(uj, up, "isMultiplicative", d.isMultiplicative);
                    std::string icon, type;
                    r.Text(uj, up, "upgradeIcon", icon);
                    d.upgradeIcon = content.Sprite(icon);
                    r.Text(uj, up, "upgradeType", type);
                    if (auto v = EnumFromString<UpgradeType>(type)) d.upgradeType = *v;
                    else r.Refuse(up + ".upgradeType", "is not an upgrade type: '" + type + "'");
                    records.push_back(std::move(d));
                    tree.upgrades.push_back(&records.back());
                }
                trees.push_back(std::move(tree));
            }
        }
    }
    r.LogProblems();
    return r.Ok();
}

const UpgradeTreesContent& UpgradeTreesContent::Shared(GameContent& content) {
    // Sprites belong to the content, so a new content reads the file again.
    static std::unique_ptr<UpgradeTreesContent> shared;
    static unsigned long long owner = 0;
    if (!shared || owner != content.serial) {
        owner = content.serial;
        shared = std::make_unique<UpgradeTreesContent>();
        shared->Load(engine::Files::Combine(engine::Application::contentPath(), "ui/upgrade_trees.json"), content);
    }
    return *shared;
}

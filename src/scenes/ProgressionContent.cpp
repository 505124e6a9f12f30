#include "scenes/ProgressionContent.h"

#include <cmath>
#include <set>

#include "platform/runtime/Files.h"
#include "scenes/ContentReader.h"
#include "scenes/GameContent.h"

using nlohmann::json;

namespace {

const engine::Sprite* SpriteOf(GameContent* content, const std::string& name) {
    return content && !name.empty() ? content->Sprite(name) : nullptr;
}

void ReadGadgets(ContentReader& r, const json& doc, GameContent* content, ProgressionContent& out) {
    r.Integer(doc, "", "gadgetSlots", out.gadgetSlots);
    std::set<GadgetType> seen;
    if (const json* list = r.Child(doc, "", "gadgets", true)) {
        for (size_t i = 0; i < list->size(); ++i) {
            const json& g = (*list)[i];
            const std::string path = "gadgets[" + std::to_string(i) + "]";
            if (!g.is_object()) {
                r.Refuse(path, "must be an object");
                continue;
            }
            auto data = std::make_unique<GadgetData>();
            r.Text(g, path, "gadgetName", data->gadgetName);
            r.Text(g, path, "nameLocalizationKey", data->nameLocalizationKey);
            r.Text(g, path, "description", data->description, false);
            r.Text(g, path, "descriptionLocalizationKey", data->descriptionLocalizationKey);
            std::string icon, slotIcon;
            r.Text(g, path, "icon", icon);
            r.Text(g, path, "slotIcon", slotIcon);
            data->icon = SpriteOf(content, icon);
            data->slotIcon = SpriteOf(content, slotIcon);
            r.Number(g, path, "cooldownDuration", data->cooldownDuration);
            r.Number(g, path, "effectDuration", data->effectDuration);
            std::string type;
            r.Text(g, path, "gadgetType", type);
            if (auto v = EnumFromString<GadgetType>(type)) {
                data->gadgetType = *v;
                r.Check(seen.insert(*v).second, path + ".gadgetType", "names a gadget type a second time");
            } else if (!type.empty()) {
                r.Refuse(path + ".gadgetType", "must be CallForAid, Bloodthirst, SheepMania, AntiArrowShield or BelowZero");
            }
            r.Check(data->cooldownDuration >= 0, path + ".cooldownDuration", "must not be negative");
            // A timed gadget's cycle must take time, or it would restart every frame.
            const bool timed = data->gadgetType == GadgetType::CallForAid || data->gadgetType == GadgetType::BelowZero;
            r.Check(!timed || data->effectDuration > 0, path + ".effectDuration", "must be greater than 0 for this gadget");
            r.Check(data->gadgetType == GadgetType::Bloodthirst || data->cooldownDuration > 0, path + ".cooldownDuration",
                    "must be greater than 0 for a gadget with a cycle");
            out.gadgets.push_back(std::move(data));
        }
        r.Check(out.gadgets.size() == 5 && seen.size() == 5, "gadgets", "must hold one record of each of the five gadgets");
    }
    // Every offer needs two gadgets still in the pool: at most one slot fewer than gadgets.
    r.Check(out.gadgetSlots >= 0 && out.gadgetSlots < static_cast<int>(out.gadgets.size()), "gadgetSlots",
            "must lie between 0 and one fewer than the number of gadgets");

    const json* e = r.Child(doc, "", "effects", false);
    if (!e) return;
    auto& fx = out.effects;
    r.Number(*e, "effects", "enemySpawnModifier", fx.enemySpawnModifier);
    r.Check(fx.enemySpawnModifier >= 0 && fx.enemySpawnModifier <= 1, "effects.enemySpawnModifier", "must lie in [0, 1]");
    r.Text(*e, "effects", "sheepSprite", fx.sheepSprite, false);
    r.Point(*e, "effects", "callForAidPosition", fx.callForAidPosition, false);
    r.Text(*e, "effects", "belowZeroFillSprite", fx.belowZeroFillSprite, false);
    r.Text(*e, "effects", "belowZeroBackgroundSprite", fx.belowZeroBackgroundSprite, false);
    r.Text(*e, "effects", "belowZeroFrameSprite", fx.belowZeroFrameSprite, false);
    if (const json* s = r.Child(*e, "effects", "shield", false)) {
        r.Point(*s, "effects.shield", "position", fx.shieldPosition, false);
        r.Integer(*s, "effects.shield", "health", fx.shieldHealth);
        r.Text(*s, "effects.shield", "sprite", fx.shieldSprite, false);
        r.Check(fx.shieldHealth > 0, "effects.shield.health", "must be greater than 0");
        if (const json* list = r.Child(*s, "effects.shield", "healthSprites", true)) {
            for (size_t i = 0; i < list->size(); ++i) {
                if (!(*list)[i].is_string()) r.Refuse("effects.shield.healthSprites[" + std::to_string(i) + "]", "must name a sprite");
                else fx.shieldHealthSprites.push_back((*list)[i].get<std::string>());
            }
            const size_t needed = static_cast<size_t>(std::min(fx.shieldHealth, 3)) + 1;
            r.Check(fx.shieldHealthSprites.size() >= needed, "effects.shield.healthSprites",
                    "must picture every count of points from 0 up to the smaller of health and 3");
        }
    }
}

void ReadUpgrade(ContentReader& r, const json& u, const std::string& path, UpgradeType treeType, GameContent* content,
                 UpgradeData& data) {
    r.Text(u, path, "upgradeName", data.upgradeName, false);
    r.Text(u, path, "nameLocalizationKey", data.nameLocalizationKey);
    r.Text(u, path, "upgradeDescription", data.upgradeDescription, false);
    r.Text(u, path, "descriptionLocalizationKey", data.descriptionLocalizationKey);
    r.Text(u, path, "upgradeValueDescription", data.upgradeValueDescription, false);
    r.Text(u, path, "valueDescriptionLocalizationKey", data.valueDescriptionLocalizationKey);
    r.Integer(u, path, "upgradeNumber", data.upgradeNumber);
    std::string icon;
    r.Text(u, path, "upgradeIcon", icon);
    data.upgradeIcon = SpriteOf(content, icon);
    r.Integer(u, path, "upgradePrice", data.upgradePrice);
    r.Number(u, path, "modifierAmount", data.modifierAmount);
    r.Flag(u, path, "isMultiplicative", data.isMultiplicative);
    std::string type;
    r.Text(u, path, "upgradeType", type);
    if (auto v = EnumFromString<UpgradeType>(type)) data.upgradeType = *v;
    else if (!type.empty()) r.Refuse(path + ".upgradeType", "names no upgrade type");
    r.Check(data.upgradeType == treeType, path + ".upgradeType", "must be the tree's upgrade type");
    r.Check(data.upgradePrice > 0, path + ".upgradePrice", "must be greater than 0");
    r.Check(std::isfinite(data.modifierAmount), path + ".modifierAmount", "must be a finite number");
}

void ReadUpgrades(ContentReader& r, const json& doc, GameContent* content, ProgressionContent& out) {
    if (const json* trees = r.Child(doc, "", "upgradeTrees", true)) {
        std::set<UpgradeType> seen;
        for (size_t t = 0; t < trees->size(); ++t) {
            const json& tree = (*trees)[t];
            const std::string path = "upgradeTrees[" + std::to_string(t) + "]";
            if (!tree.is_object()) {
                r.Refuse(path, "must be an object");
                continue;
            }
            ProgressionContent::UpgradeTree result;
            std::string type;
            r.Text(tree, path, "upgradeType", type);
            if (auto v = EnumFromString<UpgradeType>(type)) result.upgradeType = *v;
            else if (!type.empty()) r.Refuse(path + ".upgradeType", "names no upgrade type");
            // These two convert but nothing in play asks for them: a purchase would change nothing.
            r.Check(result.upgradeType != UpgradeType::ResourceAmount && result.upgradeType != UpgradeType::MoraleLoss,
                    path + ".upgradeType", "must be a type that has an effect in play (not ResourceAmount or MoraleLoss)");
            r.Check(seen.insert(result.upgradeType).second, path + ".upgradeType", "names a tree type a second time");
            if (const json* list = r.Child(tree, path, "upgrades", true)) {
                for (size_t i = 0; i < list->size(); ++i) {
                    const std::string upath = path + ".upgrades[" + std::to_string(i) + "]";
                    if (!(*list)[i].is_object()) {
                        r.Refuse(upath, "must be an object");
                        continue;
                    }
                    auto data = std::make_unique<UpgradeData>();
                    ReadUpgrade(r, (*list)[i], upath, result.upgradeType, content, *data);
                    if (!result.upgrades.empty())
                        r.Check(data->upgradePrice > result.upgrades.back()->upgradePrice, upath + ".upgradePrice",
                                "must be higher than the price before it");
                    result.upgrades.push_back(std::move(data));
                }
                r.Check(!result.upgrades.empty(), path + ".upgrades", "must hold at least one upgrade");
            }
            out.upgradeTrees.push_back(std::move(result));
        }
        r.Check(!out.upgradeTrees.empty(), "upgradeTrees", "must hold at least one tree");
    }
    if (const json* m = r.Child(doc, "", "startModifiers", false, false)) {
        auto& s = out.startModifiers;
        r.Number(*m, "startModifiers", "weaponDamageModifier", s.weaponDamage, false);
        r.Number(*m, "startModifiers", "castleDefenseModifier", s.castleDefense, false);
        r.Number(*m, "startModifiers", "castleHealthModifier", s.castleHealth, false);
        r.Integer(*m, "startModifiers", "resourceAmountModifier", s.resourceAmount, false);
        r.Integer(*m, "startModifiers", "moraleLossModifier", s.moraleLoss, false);
        r.Number(*m, "startModifiers", "resourceDropModifier", s.resourceDrop, false);
        r.Number(*m, "startModifiers", "healingModifier", s.healing, false);
        r.Number(*m, "startModifiers", "castleRepairModifier", s.castleRepair, false);
    }
}

// The HUD's multiplier texts are fixed, so each modifier must be the number its text shows.
void CheckModifier(ContentReader& r, float value, float shown, const char* field, const char* text) {
    r.Check(std::fabs(value - shown) < 1e-4f, std::string("morale.") + field,
            std::string("must be ") + text + " to match the HUD's fixed text \"" + text + "x\"");
}

void ReadProgression(ContentReader& r, const json& doc, ProgressionContent& out) {
    if (const json* g = r.Child(doc, "", "gold", false, false)) r.Integer(*g, "gold", "startGold", out.startGold, false);
    if (const json* s = r.Child(doc, "", "score", false, false)) r.Integer(*s, "score", "startScore", out.startScore, false);
    if (const json* m = r.Child(doc, "", "morale", false)) {
        auto& mo = out.morale;
        r.Integer(*m, "morale", "startMorale", mo.startMorale, false);
        r.Integer(*m, "morale", "happyMoraleAmount", mo.happyMoraleAmount);
        r.Integer(*m, "morale", "badMoraleAmount", mo.badMoraleAmount);
        r.Integer(*m, "morale", "reallyBadMoraleAmount", mo.reallyBadMoraleAmount);
        r.Number(*m, "morale", "happyMoraleModifier", mo.happyMoraleModifier);
        r.Number(*m, "morale", "neutralMoraleModifier", mo.neutralMoraleModifier);
        r.Number(*m, "morale", "badMoraleModifier", mo.badMoraleModifier);
        r.Number(*m, "morale", "reallyBadMoraleModifier", mo.reallyBadMoraleModifier);
        r.Check(mo.reallyBadMoraleAmount < mo.badMoraleAmount && mo.badMoraleAmount < mo.happyMoraleAmount,
                "morale.badMoraleAmount", "must lie above reallyBadMoraleAmount and below happyMoraleAmount");
        CheckModifier(r, mo.happyMoraleModifier, 0.5f, "happyMoraleModifier", "0.5");
        CheckModifier(r, mo.neutralMoraleModifier, 1.0f, "neutralMoraleModifier", "1.0");
        CheckModifier(r, mo.badMoraleModifier, 2.0f, "badMoraleModifier", "2.0");
        CheckModifier(r, mo.reallyBadMoraleModifier, 3.0f, "reallyBadMoraleModifier", "3.0");
        if (const json* s = r.Child(*m, "morale", "sprites", false, false)) {
            r.Text(*s, "morale.sprites", "happy", mo.happySprite, false);
            r.Text(*s, "morale.sprites", "neutral", mo.neutralSprite, false);
            r.Text(*s, "morale.sprites", "bad", mo.badSprite, false);
            r.Text(*s, "morale.sprites", "reallyBad", mo.reallyBadSprite, false);
        }
        r.Text(*m, "morale", "popupUpIcon", mo.popupUpIcon, false);
        r.Text(*m, "morale", "popupDownIcon", mo.popupDownIcon, false);
    }
    if (const json* c = r.Child(doc, "", "coin", false)) {
        r.Number(*c, "coin", "animationDuration", out.coin.animationDuration);
        r.Text(*c, "coin", "sprite", out.coin.sprite, false);
        r.Point(*c, "coin", "size", out.coin.size, false);
        r.Check(out.coin.animationDuration > 0, "coin.animationDuration", "must be greater than 0");
    }
    if (const json* b = r.Child(doc, "", "bloodSpray", false, false)) {
        r.Number(*b, "bloodSpray", "duration", out.bloodSpray.duration, false);
        r.Text(*b, "bloodSpray", "sprite", out.bloodSpray.sprite, false);
        r.Check(out.bloodSpray.duration > 0, "bloodSpray.duration", "must be greater than 0");
    }
    if (const json* pools = r.Child(doc, "", "pools", false)) {
        r.Pool(*pools, "coins", out.coinPool);
        r.Pool(*pools, "moralePopups", out.moralePopupPool);
        r.Pool(*pools, "bloodSprays", out.bloodSprayPool);
    }
}

} // namespace

bool ProgressionContent::Load(const std::string& directory, GameContent* content, ProgressionContent& out) {
    out = ProgressionContent{};
    return ContentReader::ReadFiles(
        directory, {{"gadgets.json", [&](ContentReader& r, const json& d) { ReadGadgets(r, d, content, out); }},
                    {"upgrades.json", [&](ContentReader& r, const json& d) { ReadUpgrades(r, d, content, out); }},
                    {"progression.json", [&](ContentReader& r, const json& d) { ReadProgression(r, d, out); }}});
}

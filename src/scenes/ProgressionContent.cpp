#include "scenes/ProgressionContent.h"

#include <nlohmann/json.hpp>
#include <cmath>
#include <utility>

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
            r.Sprite(g, path, "icon", icon);
            r.Sprite(g, path, "slotIcon", slotIcon);
            data->icon = SpriteOf(content, icon);
            data->slotIcon = SpriteOf(content, slotIcon);
            r.Number(g, path, "cooldownDuration", data->cooldownDuration);
            r.Number(g, path, "effectDuration", data->effectDuration);
            std::string type;
            r.Text(g, path, "gadgetType", type);
            if (auto v = EnumFromString<GadgetType>(type)) {
                data->gadgetType = *v;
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
    }
    // Every offer needs two gadgets still in the pool and each grant takes one out, so a run
    // with slots needs at least one gadget more than it has slots. Any number of gadgets of any
    // types will do otherwise.
    r.Check(out.gadgetSlots >= 0, "gadgetSlots", "must not be negative");
    r.Check(out.gadgetSlots == 0 || out.gadgetSlots < static_cast<int>(out.gadgets.size()), "gadgetSlots",
            "must be fewer than the gadgets (" + std::to_string(out.gadgets.size()) +
                "): every offer shows two gadgets still on offer");

    const json* e = r.Child(doc, "", "effects", false);
    if (!e) return;
    auto& fx = out.effects;
    r.Number(*e, "effects", "enemySpawnModifier", fx.enemySpawnModifier);
    r.Check(fx.enemySpawnModifier >= 0 && fx.enemySpawnModifier <= 1, "effects.enemySpawnModifier", "must lie in [0, 1]");
    r.Sprite(*e, "effects", "sheepSprite", fx.sheepSprite, false);
    r.Point(*e, "effects", "callForAidPosition", fx.callForAidPosition, false);
    r.Sprite(*e, "effects", "belowZeroFillSprite", fx.belowZeroFillSprite, false);
    r.Sprite(*e, "effects", "belowZeroBackgroundSprite", fx.belowZeroBackgroundSprite, false);
    r.Sprite(*e, "effects", "belowZeroFrameSprite", fx.belowZeroFrameSprite, false);
    if (const json* s = r.Child(*e, "effects", "shield", false)) {
        r.Point(*s, "effects.shield", "position", fx.shieldPosition, false);
        r.Integer(*s, "effects.shield", "health", fx.shieldHealth);
        r.Sprite(*s, "effects.shield", "sprite", fx.shieldSprite, false);
        r.Check(fx.shieldHealth > 0, "effects.shield.health", "must be greater than 0");
        if (const json* list = r.Child(*s, "effects.shield", "healthSprites", true)) {
            for (size_t i = 0; i < list->size(); ++i) {
                if (!(*list)[i].is_string()) r.Refuse("effects.shield.healthSprites[" + std::to_string(i) + "]", "must name a sprite");
                else {
                    fx.shieldHealthSprites.push_back((*list)[i].get<std::string>());
                    r.CheckSprite(fx.shieldHealthSprites.back(), "effects.shield.healthSprites[" + std::to_string(i) + "]");
                }
            }
            const size_t needed = static_cast<size_t>(std::min(fx.shieldHealth, 3)) + 1;
            r.Check(fx.shieldHealthSprites.size() >= needed, "effects.shield.healthSprites",
                    "must picture every count of points from 0 up to the smaller of health and 3");
        }
    }
}

// An RGBA colour [r, g, b, a], each in [0, 1]; `out` is kept when the field is absent.
void ReadColor(ContentReader& r, const json& obj, const std::string& path, const char* key, engine::Color& out) {
    if (!obj.contains(key)) return;
    const json& c = obj[key];
    bool ok = c.is_array() && (c.size() == 3 || c.size() == 4);
    for (size_t i = 0; ok && i < c.size(); ++i) ok = c[i].is_number() && c[i].get<double>() >= 0 && c[i].get<double>() <= 1;
    if (!ok) return r.Refuse(path + "." + key, "must be a colour [r, g, b] or [r, g, b, a], each in [0, 1]");
    out = {c[0].get<float>(), c[1].get<float>(), c[2].get<float>(), c.size() == 4 ? c[3].get<float>() : 1.0f};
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
        // The thresholds may come in any order: the state rule is applied as written. The HUD's
        // multiplier texts are fixed whatever the modifiers; only a negative modifier breaks
        // play, turning the castle's wear into healing past its maximum.
        for (const auto& [field, value] : {std::pair{"happyMoraleModifier", mo.happyMoraleModifier},
                                           std::pair{"neutralMoraleModifier", mo.neutralMoraleModifier},
                                           std::pair{"badMoraleModifier", mo.badMoraleModifier},
                                           std::pair{"reallyBadMoraleModifier", mo.reallyBadMoraleModifier}})
            r.Check(value >= 0, std::string("morale.") + field, "must not be negative: the castle would heal over time");
        if (const json* s = r.Child(*m, "morale", "sprites", false, false)) {
            r.Sprite(*s, "morale.sprites", "happy", mo.happySprite, false);
            r.Sprite(*s, "morale.sprites", "neutral", mo.neutralSprite, false);
            r.Sprite(*s, "morale.sprites", "bad", mo.badSprite, false);
            r.Sprite(*s, "morale.sprites", "reallyBad", mo.reallyBadSprite, false);
        }
        r.Sprite(*m, "morale", "popupUpIcon", mo.popupUpIcon, false);
        r.Sprite(*m, "morale", "popupDownIcon", mo.popupDownIcon, false);
    }
    if (const json* c = r.Child(doc, "", "coin", false)) {
        r.Number(*c, "coin", "animationDuration", out.coin.animationDuration);
        r.Sprite(*c, "coin", "sprite", out.coin.sprite, false);
        r.Point(*c, "coin", "size", out.coin.size, false);
        r.Check(out.coin.animationDuration > 0, "coin.animationDuration", "must be greater than 0");
    }
    if (const json* b = r.Child(doc, "", "bloodSpray", false, false)) {
        r.Number(*b, "bloodSpray", "duration", out.bloodSpray.duration, false);
        r.Sprite(*b, "bloodSpray", "sprite", out.bloodSpray.sprite, false);
        r.Check(out.bloodSpray.duration > 0, "bloodSpray.duration", "must be greater than 0");
        r.Integer(*b, "bloodSpray", "burstCount", out.bloodSpray.burstCount, false);
        r.Check(out.bloodSpray.burstCount >= 0 && out.bloodSpray.burstCount <= 1000, "bloodSpray.burstCount",
                "must lie in 0..1000");
        ReadColor(r, *b, "bloodSpray", "color", out.bloodSpray.color);
    }
    if (const json* pools = r.Child(doc, "", "pools", false)) {
        r.Pool(*pools, "coins", out.coinPool);
        r.Pool(*pools, "moralePopups", out.moralePopupPool);
        r.Pool(*pools, "bloodSprays", out.bloodSprayPool);
    }
}

} // namespace

bool ProgressionContent::Load(const std::string& directory, GameContent* content, ProgressionContent& out,
                              std::vector<std::string>* problems) {
    out = ProgressionContent{};
    return ContentReader::ReadFiles(
        directory, {{"gadgets.json", [&](ContentReader& r, const json& d) { ReadGadgets(r, d, content, out); }},
                    {"progression.json", [&](ContentReader& r, const json& d) { ReadProgression(r, d, out); }}},
        problems);
}

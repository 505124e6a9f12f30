#include "scenes/BattleContent.h"

#include <nlohmann/json.hpp>
#include <algorithm>
#include <cmath>

#include "platform/runtime/Files.h"
#include "scenes/ContentReader.h"
#include "scenes/GameContent.h"

using nlohmann::json;

namespace {

void ReadCharacters(ContentReader& r, const json& doc, GameContent* content, BattleContent& out) {
    const json* list = r.Child(doc, "", "characters", false);
    if (!list) return;
    for (const auto& [name, c] : list->items()) {
        const std::string path = "characters." + name;
        if (!c.is_object()) {
            r.Refuse(path, "must be an object");
            continue;
        }
        auto data = std::make_unique<CharacterData>();
        data->name = name;
        r.Number(c, path, "health", data->health);
        r.Number(c, path, "damage", data->damage);
        r.Number(c, path, "attackDamage", data->attackDamage, false);
        r.Number(c, path, "attackSpeed", data->attackSpeed, false);
        r.Integer(c, path, "moraleAmountToCastle", data->moraleAmountToCastle, false);
        r.Integer(c, path, "moraleAmountWhenKilled", data->moraleAmountWhenKilled, false);
        r.Integer(c, path, "scoreAmount", data->scoreAmount, false);
        r.Integer(c, path, "goldDropAmount", data->goldDropAmount, false);
        r.Number(c, path, "goldDropProbability", data->goldDropProbability, false);
        r.Flag(c, path, "isBoss", data->isBoss);
        r.Flag(c, path, "isHealer", data->isHealer);
        std::string text;
        r.Text(c, path, "attackType", text);
        if (auto v = EnumFromString<AttackType>(text)) data->attackType = *v;
        else if (!text.empty()) r.Refuse(path + ".attackType", "must be None, Melee or Ranged");
        text.clear();
        r.Text(c, path, "charType", text);
        if (auto v = EnumFromString<CharType>(text)) data->charType = *v;
        else if (!text.empty()) r.Refuse(path + ".charType", "must be Ally or Enemy");
        r.Check(data->health > 0, path + ".health", "must be greater than 0");
        r.Check(data->attackType == AttackType::None || data->attackSpeed > 0, path + ".attackSpeed",
                "must be greater than 0 for a character that attacks");
        r.Check(data->goldDropProbability >= 0 && data->goldDropProbability <= 1, path + ".goldDropProbability",
                "must lie in [0, 1]");
        std::string sprite = name;
        r.Sprite(c, path, "sprite", sprite, false);
        if (content) data->sprite = content->SharedSprite(sprite);
        out.characters[name] = std::move(data);
    }
}

const CharacterData* Named(ContentReader& r, const BattleContent& out, const std::string& name, const std::string& field) {
    auto it = out.characters.find(name);
    if (it == out.characters.end()) {
        r.Refuse(field, "names no character of characters.json ('" + name + "')");
        return nullptr;
    }
    return it->second.get();
}

void ReadSpawners(ContentReader& r, const json& wave, const std::string& path, const char* key, const BattleContent& out,
                  std::vector<CharacterSpawner>& list) {
    const json* entries = r.Child(wave, path, key, true);
    if (!entries) return;
    const std::string listPath = path + "." + key;
    for (size_t i = 0; i < entries->size(); ++i) {
        const json& e = (*entries)[i];
        const std::string entryPath = listPath + "[" + std::to_string(i) + "]";
        if (!e.is_object()) {
            r.Refuse(entryPath, "must be an object");
            continue;
        }
        CharacterSpawner spawner;
        std::string name;
        r.Text(e, entryPath, "character", name, false);
        if (!name.empty()) spawner.characterData = Named(r, out, name, entryPath + ".character");
        r.Number(e, entryPath, "spawnProbability", spawner.spawnProbability, false);
        list.push_back(spawner);
    }
    // The fallback of every choice is the list's last entry.
    r.Check(!list.empty() && list.back().characterData, listPath, "must end in an entry with a character");
}

void ReadWaves(ContentReader& r, const json& doc, BattleContent& out) {
    if (const json* waves = r.Child(doc, "", "waves", true)) {
        for (size_t i = 0; i < waves->size(); ++i) {
            const json& w = (*waves)[i];
            const std::string path = "waves[" + std::to_string(i) + "]";
            if (!w.is_object()) {
                r.Refuse(path, "must be an object");
                continue;
            }
            WaveSpawner wave;
            r.Integer(w, path, "totalEnemiesToSpawn", wave.totalEnemiesToSpawn, false);
            r.Number(w, path, "enemySpawnProbability", wave.enemySpawnProbability, false);
            ReadSpawners(r, w, path, "enemyCharacters", out, wave.enemyCharacters);
            ReadSpawners(r, w, path, "allyCharacters", out, wave.allyCharacters);
            out.waves.push_back(std::move(wave));
        }
        r.Check(!out.waves.empty(), "waves", "must hold at least one wave");
    }
    if (const json* bosses = r.Child(doc, "", "bosses", true)) {
        for (size_t i = 0; i < bosses->size(); ++i) {
            const std::string path = "bosses[" + std::to_string(i) + "]";
            if (!(*bosses)[i].is_string()) {
                r.Refuse(path, "must name a character");
                continue;
            }
            if (const CharacterData* boss = Named(r, out, (*bosses)[i].get<std::string>(), path)) out.bosses.push_back(boss);
        }
        r.Check(out.bosses.size() >= 2, "bosses", "must name at least two bosses");
    }
    r.Integer(doc, "", "enemiesSpawnedUntilBoss", out.enemiesSpawnedUntilBoss);
    r.Integer(doc, "", "charactersSpawnedUntilDrop", out.charactersSpawnedUntilDrop);
    r.Check(out.charactersSpawnedUntilDrop >= 2, "charactersSpawnedUntilDrop", "must be at least 2");
}

void ReadBattlefield(ContentReader& r, const json& doc, BattleContent& out) {
    if (const json* q = r.Child(doc, "", "queue", false)) {
        auto& queue = out.queue;
        r.Number(*q, "queue", "characterMoveSpeed", queue.characterMoveSpeed);
        r.Integer(*q, "queue", "charactersStartingNumber", queue.charactersStartingNumber);
        r.Number(*q, "queue", "jumpInputInterval", queue.jumpInputInterval, false);
        r.Number(*q, "queue", "pointerOffset", queue.pointerOffset, false);
        r.Point(*q, "queue", "castleWaypoint", queue.castleWaypoint);
        if (const json* points = r.Child(*q, "queue", "waypoints", true)) {
            for (size_t i = 0; i < points->size(); ++i) {
                const std::optional<engine::Vec2> p = ContentReader::PointValue((*points)[i]);
                if (!p) {
                    r.Refuse("queue.waypoints[" + std::to_string(i) + "]", "must be a point [x, y]");
                    continue;
                }
                queue.waypoints.push_back(*p);
            }
        }
        r.Check(queue.characterMoveSpeed > 0, "queue.characterMoveSpeed", "must be greater than 0");
        r.Check(queue.charactersStartingNumber >= 2, "queue.charactersStartingNumber", "must be at least 2");
        r.Check(queue.waypoints.size() >= 2, "queue.waypoints", "must hold at least two places");
        r.Check(static_cast<int>(queue.waypoints.size()) >= queue.charactersStartingNumber, "queue.waypoints",
                "must hold a place for each of the charactersStartingNumber characters");
        r.Check(queue.waypoints.size() < 2 || queue.waypoints[0].x > queue.waypoints[1].x, "queue.waypoints",
                "must put place 0 (at the gate) to the right of place 1");
    }
    if (const json* c = r.Child(doc, "", "castle", false)) {
        auto& castle = out.castle;
        r.Point(*c, "castle", "position", castle.position);
        r.Point(*c, "castle", "target", castle.target);
        r.Number(*c, "castle", "baseHealth", castle.baseHealth);
        r.Number(*c, "castle", "baseDamage", castle.baseDamage);
        r.Number(*c, "castle", "baseDefense", castle.baseDefense);
        r.Number(*c, "castle", "baseRepairModifier", castle.baseRepairModifier);
        r.Number(*c, "castle", "baseDamageTakenOvertime", castle.baseDamageTakenOvertime);
        r.Number(*c, "castle", "difficultyIncreaseSpeed", castle.difficultyIncreaseSpeed, false);
        r.Flag(*c, "castle", "hasDamageOvertime", castle.hasDamageOvertime, true);
        r.Number(*c, "castle", "damageOvertimeTimeInterval", castle.damageOvertimeTimeInterval);
        r.Number(*c, "castle", "damageOvertimeValueIncrease", castle.damageOvertimeValueIncrease);
        r.Sprite(*c, "castle", "sprite", castle.sprite, false);
        r.Check(castle.baseHealth > 0, "castle.baseHealth", "must be greater than 0");
        // Without it no shot kills, and the tap tutorial's second part never ends.
        r.Check(castle.baseDamage > 0, "castle.baseDamage", "must be greater than 0");
        // With no positive interval the over-time tick would fire every frame, switched on or not.
        r.Check(castle.damageOvertimeTimeInterval > 0, "castle.damageOvertimeTimeInterval", "must be greater than 0");
        r.Check(castle.baseRepairModifier <= 1, "castle.baseRepairModifier", "must be at most 1");
    }
    if (const json* w = r.Child(doc, "", "weapon", false)) {
        r.Point(*w, "weapon", "offset", out.weapon.offset);
        r.Number(*w, "weapon", "timeToHitTarget", out.weapon.timeToHitTarget);
        r.Sprite(*w, "weapon", "sprite", out.weapon.sprite, false);
        r.Sprite(*w, "weapon", "bulletSprite", out.weapon.bulletSprite, false);
        r.Check(out.weapon.timeToHitTarget > 0, "weapon.timeToHitTarget", "must be greater than 0");
    }
    if (const json* t = r.Child(doc, "", "characterTemplate", false)) {
        auto& c = out.characterTemplate;
        r.Number(*t, "characterTemplate", "bossHealthIncreaseModifier", c.bossHealthIncreaseModifier);
        r.Number(*t, "characterTemplate", "bossAttackDamageIncreaseModifier", c.bossAttackDamageIncreaseModifier);
        r.Point(*t, "characterTemplate", "rangedWeaponPosition", c.rangedWeaponPosition, false);
        r.Point(*t, "characterTemplate", "meleeWeaponPosition", c.meleeWeaponPosition, false);
        r.Number(*t, "characterTemplate", "healthBarHeight", c.healthBarHeight, false);
        r.Number(*t, "characterTemplate", "iconsHeight", c.iconsHeight, false);
        r.Number(*t, "characterTemplate", "iconSpacing", c.iconSpacing, false);
        r.Number(*t, "characterTemplate", "hitDuration", c.hitDuration, false);
        r.Check(c.hitDuration > 0, "characterTemplate.hitDuration", "must be greater than 0");
    }
    if (const json* a = r.Child(doc, "", "arrow", false)) {
        r.Number(*a, "arrow", "bulletSpeed", out.arrow.bulletSpeed);
        r.Number(*a, "arrow", "arcHeight", out.arrow.arcHeight, false);
        r.Check(out.arrow.bulletSpeed > 0, "arrow.bulletSpeed", "must be greater than 0");
    }
    if (const json* s = r.Child(doc, "", "slash", false, false)) r.Number(*s, "slash", "clipLength", out.slashClipLength, false);
    if (const json* pools = r.Child(doc, "", "pools", false)) {
        r.Pool(*pools, "characters", out.characterPool);
        r.Pool(*pools, "bullets", out.bulletPool);
        r.Pool(*pools, "arrows", out.arrowPool);
        r.Pool(*pools, "slashes", out.slashPool);
        if (!out.characterPool.shouldExpand) {
            const int needed = BattleContent::CharactersActiveAtOnce(out);
            if (needed < 0)
                r.Refuse("pools.characters", "must be allowed to grow: with no input cool-down a character can leave the "
                                             "line every frame");
            else
                r.Check(out.characterPool.amountToPool >= needed, "pools.characters",
                        "must hold " + std::to_string(needed) + " characters (the line of " +
                            std::to_string(out.queue.charactersStartingNumber) +
                            " and those still walking in or fading out), or be allowed to grow");
        }
    }
    if (const json* cam = r.Child(doc, "", "camera", false, false)) {
        r.Number(*cam, "camera", "baseScreenWidth", out.camera.baseScreenWidth, false);
        r.Number(*cam, "camera", "baseScreenHeight", out.camera.baseScreenHeight, false);
        r.Number(*cam, "camera", "baseCameraOrtographicSize", out.camera.baseCameraOrtographicSize, false);
        r.Number(*cam, "camera", "shakeIntensity", out.camera.shakeIntensity, false);
        r.Number(*cam, "camera", "shakeDuration", out.camera.shakeDuration, false);
        if (cam->contains("backgroundColor")) {
            const json& c = (*cam)["backgroundColor"];
            bool ok = c.is_array() && c.size() == 3;
            for (size_t i = 0; ok && i < 3; ++i) ok = c[i].is_number() && c[i].get<double>() >= 0 && c[i].get<double>() <= 1;
            if (ok) out.camera.backgroundColor = {c[0].get<float>(), c[1].get<float>(), c[2].get<float>(), 1};
            else r.Refuse("camera.backgroundColor", "must be a colour [r, g, b], each in [0, 1]");
        }
    }
}

} // namespace

int BattleContent::CharactersActiveAtOnce(const BattleContent& b) {
    const Queue& q = b.queue;
    if (q.jumpInputInterval <= 0) return -1;
    // The slowest way out of play: walking into the castle from the farthest place of the line
    // (a character let in at once walks from wherever it stands), or the death fade.
    float walk = 0;
    if (q.characterMoveSpeed > 0)
        for (const engine::Vec2& p : q.waypoints)
            walk = std::max(walk, std::hypot(p.x - q.castleWaypoint.x, p.y - q.castleWaypoint.y) / q.characterMoveSpeed);
    const float leaving = std::max(walk, b.characterTemplate.DeathFadeSeconds());
    // One queue step per input cool-down at most, each sending one character out of the line.
    const double steps = std::floor(static_cast<double>(leaving) / q.jumpInputInterval) + 1;
    return q.charactersStartingNumber + static_cast<int>(std::min(steps, 1.0e6));
}

bool BattleContent::Load(const std::string& directory, GameContent* content, BattleContent& out,
                         std::vector<std::string>* problems) {
    out = BattleContent{};
    return ContentReader::ReadFiles(
        directory, {{"characters.json", [&](ContentReader& r, const json& d) { ReadCharacters(r, d, content, out); }},
                    {"waves.json", [&](ContentReader& r, const json& d) { ReadWaves(r, d, out); }},
                    {"battlefield.json", [&](ContentReader& r, const json& d) { ReadBattlefield(r, d, out); }}},
        problems);
}

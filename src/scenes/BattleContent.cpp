#include "scenes/BattleContent.h"

#include <algorithm>
#include <cmath>

#include "scenes/SettingsReader.h"

using nlohmann::json;

namespace {

void ReadCharacters(ContentReader& r, const json& doc, BattleContent& out) {
    r.RefuseUnknownKeys(doc, "", {"characters"});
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
        // Without a sprite of its own a character is drawn with the picture of its name.
        if (!c.contains("sprite")) {
            r.CheckSprite(name, path + ".sprite");
            data->sprite = ContentReader::FindSprite(name);
        }
        r.Read(c, path, *data);
        out.characters[name] = std::move(data);
    }
}

void ReadWaves(ContentReader& r, const json& doc, BattleContent& out) {
    r.findCharacter = [&out](const std::string& name) -> const CharacterData* {
        const auto it = out.characters.find(name);
        return it == out.characters.end() ? nullptr : it->second.get();
    };
    r.Read(doc, "", out.waves);
}

} // namespace

void Battlefield::Check(const Battlefield& b, settings::Checker& check) {
    if (b.pools.characters.shouldExpand) return;
    const int needed = BattleContent::CharactersActiveAtOnce(b);
    if (needed < 0)
        check.Refuse("pools.characters", "must be allowed to grow: with no input cool-down a character can leave the line "
                                         "every frame");
    else
        check.Check(b.pools.characters.amountToPool >= needed, "pools.characters",
                    "must hold " + std::to_string(needed) + " characters (the line of " +
                        std::to_string(b.queue.charactersStartingNumber) +
                        " and those still walking in or fading out), or be allowed to grow");
}

int BattleContent::CharactersActiveAtOnce(const Battlefield& b) {
    const QueueSettings& q = b.queue;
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

bool BattleContent::Load(const std::string& directory, BattleContent& out, std::vector<std::string>* problems) {
    out = BattleContent{};
    return ContentReader::ReadFiles(
        directory, {{"characters.json", [&](ContentReader& r, const json& d) { ReadCharacters(r, d, out); }},
                    {"waves.json", [&](ContentReader& r, const json& d) { ReadWaves(r, d, out); }},
                    {"battlefield.json", [&](ContentReader& r, const json& d) { r.Read(d, "", static_cast<Battlefield&>(out)); }}},
        problems);
}

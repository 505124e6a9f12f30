#include "scenes/TutorialContent.h"

#include <nlohmann/json.hpp>

#include "scenes/ContentReader.h"
#include "scenes/GameContent.h"

using nlohmann::json;

namespace {

std::unique_ptr<CharacterData> ReadCharacter(ContentReader& r, const json* doc, const char* key, CharType side,
                                             GameContent* content) {
    auto data = std::make_unique<CharacterData>();
    data->name = std::string("tutorial_") + key;
    data->charType = side;
    data->health = 1;
    std::string sprite = "missing_tutorial_character";  // a visible placeholder when refused
    if (const json* c = doc ? r.Child(*doc, "", key, false) : nullptr) {
        r.Number(*c, key, "health", data->health);
        r.Number(*c, key, "damage", data->damage);
        r.Integer(*c, key, "moraleAmountToCastle", data->moraleAmountToCastle, false);
        r.Integer(*c, key, "moraleAmountWhenKilled", data->moraleAmountWhenKilled, false);
        r.Integer(*c, key, "scoreAmount", data->scoreAmount, false);
        r.Integer(*c, key, "goldDropAmount", data->goldDropAmount, false);
        r.Number(*c, key, "goldDropProbability", data->goldDropProbability, false);
        r.Flag(*c, key, "isHealer", data->isHealer);
        // A boss's leaving opens the gadget choice, whose pick returns to plain play while the
        // tutorial's queue is not yet in place: no command would be taken after it.
        r.Flag(*c, key, "isBoss", data->isBoss);
        r.Check(!data->isBoss, std::string(key) + ".isBoss", "must be false: a boss would end the tap tutorial unfinished");
        std::string text;
        r.Text(*c, key, "charType", text, false);
        if (!text.empty()) r.Check(EnumFromString<CharType>(text) == side, std::string(key) + ".charType",
                                   side == CharType::Ally ? "must be Ally" : "must be Enemy");
        text.clear();
        r.Text(*c, key, "attackType", text, false);
        if (auto v = EnumFromString<AttackType>(text)) data->attackType = *v;
        r.Check(data->attackType == AttackType::None, std::string(key) + ".attackType",
                "must be None: a tutorial character does not attack");
        r.Check(data->health > 0, std::string(key) + ".health", "must be greater than 0");
        r.Text(*c, key, "sprite", sprite);
        if (data->health <= 0) data->health = 1;
    }
    data->attackType = AttackType::None;
    data->isBoss = false;
    if (content) data->sprite = content->SharedSprite(sprite);
    return data;
}


} // namespace

bool TutorialContent::Load(const std::string& path, GameContent* content, std::vector<std::string>* problems) {
    ContentReader reader("tutorial.json");
    json doc;
    const bool open = reader.Open(path, doc);
    allyCharacter = ReadCharacter(reader, open ? &doc : nullptr, "allyCharacter", CharType::Ally, content);
    enemyCharacter = ReadCharacter(reader, open ? &doc : nullptr, "enemyCharacter", CharType::Enemy, content);
    reader.LogProblems();
    if (problems) problems->insert(problems->end(), reader.Problems().begin(), reader.Problems().end());
    return reader.Ok();
}

#include "scenes/TutorialContent.h"

#include "scenes/SettingsReader.h"

using nlohmann::json;

namespace {

// A tutorial character is read as any character of characters.json, with the checks of its own.
std::unique_ptr<CharacterData> ReadCharacter(ContentReader& r, const json* doc, const char* key, CharType side) {
    auto data = std::make_unique<CharacterData>();
    data->name = std::string("tutorial_") + key;
    data->charType = side;
    data->health = 1;
    const std::string path = key;
    if (const json* c = doc ? r.Child(*doc, "", key, false) : nullptr) {
        r.Read(*c, path, *data);
        // The picture is named: a tutorial record's own name is no sprite.
        if (!c->contains("sprite")) r.Refuse(path + ".sprite", "is missing");
        r.Check(data->charType == side, path + ".charType", side == CharType::Ally ? "must be Ally" : "must be Enemy");
        r.Check(data->attackType == AttackType::None, path + ".attackType",
                "must be None: a tutorial character does not attack");
        // A boss's leaving opens the gadget choice, whose pick returns to plain play while the
        // tutorial's queue is not yet in place: no command would be taken after it.
        r.Check(!data->isBoss, path + ".isBoss", "must be false: a boss would end the tap tutorial unfinished");
    }
    // What was refused is replaced by what the tutorial can play with; the scene does not start
    // on refused content anyway.
    data->charType = side;
    data->attackType = AttackType::None;
    data->isBoss = false;
    if (data->health <= 0) data->health = 1;
    if (!data->sprite) data->sprite = ContentReader::FindSprite("missing_tutorial_character");
    return data;
}

} // namespace

bool TutorialContent::Load(const std::string& path, std::vector<std::string>* problems) {
    ContentReader reader("tutorial.json");
    json doc;
    const bool open = reader.Open(path, doc);
    if (open) reader.RefuseUnknownKeys(doc, "", {"allyCharacter", "enemyCharacter"});
    allyCharacter = ReadCharacter(reader, open ? &doc : nullptr, "allyCharacter", CharType::Ally);
    enemyCharacter = ReadCharacter(reader, open ? &doc : nullptr, "enemyCharacter", CharType::Enemy);
    reader.LogProblems();
    if (problems) problems->insert(problems->end(), reader.Problems().begin(), reader.Problems().end());
    return reader.Ok();
}

#pragma once
#include <memory>
#include <string>

#include "core/Enums.h"
#include "core/SettingsTable.h"
#include "platform/render/Texture.h"

// A designer record of one kind of character, shared read-only by every character using it.
struct CharacterData {
    std::string name;  // the record's own name in the designer data
    float health = 0;
    float damage = 0;  // let in: an enemy's damage to the castle, an ally's healing
    float attackDamage = 0;
    float attackSpeed = 0;  // seconds between attacks
    int moraleAmountToCastle = 0;
    int moraleAmountWhenKilled = 0;
    int scoreAmount = 0;
    int goldDropAmount = 0;
    float goldDropProbability = 0;
    std::shared_ptr<engine::Sprite> sprite;  // the picture named by "sprite", else by the record's name
    AttackType attackType = AttackType::None;
    CharType charType = CharType::Ally;
    bool isBoss = false;
    bool isHealer = false;

    static constexpr auto Fields() {
        using namespace settings;
        using S = CharacterData;
        return Table(Key("health", &S::health).Above(0),
                     // A negative amount would take health away from the castle without a fall.
                     Key("damage", &S::damage).AtLeast(0), Key("attackDamage", &S::attackDamage).Optional(),
                     Key("attackSpeed", &S::attackSpeed).Optional(),
                     Key("moraleAmountToCastle", &S::moraleAmountToCastle).Optional(),
                     Key("moraleAmountWhenKilled", &S::moraleAmountWhenKilled).Optional(),
                     // A negative amount lowers the score; an int holds what a long run adds up.
                     Key("scoreAmount", &S::scoreAmount).Optional().Between(-1e5, 1e5),
                     // A coin carries it to the gold counter: it never takes gold away.
                     Key("goldDropAmount", &S::goldDropAmount).Optional().Between(0, 1e5),
                     Key("goldDropProbability", &S::goldDropProbability).Optional().Between(0, 1),
                     Key("sprite", &S::sprite).Optional(), Key("attackType", &S::attackType),
                     Key("charType", &S::charType), Key("isBoss", &S::isBoss).Optional(),
                     Key("isHealer", &S::isHealer).Optional());
    }
    static void Check(const CharacterData& c, settings::Checker& check) {
        // With no time between attacks a character would attack every frame.
        check.Check(c.attackType == AttackType::None || c.attackSpeed > 0, "attackSpeed",
                    "must be greater than 0 for a character that attacks");
    }
};

#pragma once
#include <memory>
#include <string>

#include "core/Enums.h"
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
    std::shared_ptr<engine::Sprite> sprite;
    AttackType attackType = AttackType::None;
    CharType charType = CharType::Ally;
    bool isBoss = false;
    bool isHealer = false;
};

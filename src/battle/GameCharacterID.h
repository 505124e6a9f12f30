#pragma once
#include "core/Enums.h"
#include "platform/runtime/Component.h"

// Names the pool key of a pooled character.
class GameCharacterID : public engine::Component {
public:
    explicit GameCharacterID(CharacterID id = CharacterID::DefaultCharacter) : characterID(id) {}
    CharacterID characterID;
    CharacterID GetCharacterID() const { return characterID; }
};

#pragma once
#include "core/Enums.h"
#include "platform/runtime/Prefab.h"

// A template whose copies carry the tag of `objectID` (its builder adds the tag).
struct PooledObjectTemplate {
    ObjectID objectID = ObjectID::Bullet;
    engine::Prefab prefab;
};

struct PooledCharacterTemplate {
    CharacterID characterID = CharacterID::DefaultCharacter;
    engine::Prefab prefab;
};

// A designer row of the object pool.
struct ObjectPoolItem {
    PooledObjectTemplate objectToPool;
    int amountToPool = 0;
    bool shouldExpand = false;
};

// A designer row of the character pool.
struct CharacterPool {
    PooledCharacterTemplate characterToPool;
    int amountToPool = 0;
    bool shouldExpand = false;
};

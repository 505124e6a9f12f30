#pragma once
#include "core/Enums.h"
#include "core/SettingsTable.h"
#include "platform/runtime/Prefab.h"

// How many copies of a template the pool makes at the start, and whether it makes more when
// they are all in use (a pool row of the content files: {"amountToPool", "shouldExpand"}).
struct PoolSettings {
    int amountToPool = 0;
    bool shouldExpand = false;

    static constexpr auto Fields() {
        using namespace settings;
        // Every copy is made when the scene starts.
        return Table(Key("amountToPool", &PoolSettings::amountToPool).Between(0, 1000),
                     Key("shouldExpand", &PoolSettings::shouldExpand).Optional());
    }
};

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
    PoolSettings pool;
};

// A designer row of the character pool.
struct CharacterPool {
    PooledCharacterTemplate characterToPool;
    PoolSettings pool;
};

#pragma once
#include <optional>
#include <vector>

#include "battle/ObjectPoolItem.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

namespace engine {
class GameObject;
}

// Ready-made copies of everything a run shows again and again. A copy is handed out inactive;
// it is free again once it is no longer active in the hierarchy.
class ObjectPooler : public engine::Component {
public:
    static inline engine::Ref<ObjectPooler> instance;

    std::vector<CharacterPool> charactersToPool;
    std::vector<engine::GameObject*> pooledCharacters;
    std::vector<ObjectPoolItem> itemsToPool;
    std::vector<engine::GameObject*> pooledObjects;

    engine::GameObject* GetPooledObject(ObjectID objectID);
    engine::GameObject* GetPooledCharacter(CharacterID characterID);

    void Awake() override;
    void OnApplicationQuit() override;

private:
    void InitPooledObjects();
    void InitPooledCharacters();

    // The key of each row's template, read from its tag at build; none for a refused row.
    std::vector<std::optional<ObjectID>> objectRowKeys;
    std::vector<std::optional<CharacterID>> characterRowKeys;
};

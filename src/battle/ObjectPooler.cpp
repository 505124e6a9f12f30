#include "battle/ObjectPooler.h"

#include "battle/GameCharacterID.h"
#include "battle/GameObjectID.h"
#include "platform/runtime/GameObject.h"

namespace {

// Pooled copies are made inactive, so none of them wakes before its first use.
engine::GameObject* MakeCopy(const engine::Prefab& prefab, engine::GameObject* parent) {
    engine::GameObject* copy = prefab.Instantiate(nullptr, false);
    if (parent) copy->transform.SetParent(&parent->transform, true);
    return copy;
}

template <class Row, class Template>
void Build(const std::vector<Row>& rows, Template Row::*field, std::vector<engine::GameObject*>& pooled,
           engine::GameObject* owner) {
    pooled.clear();
    for (const Row& row : rows)
        for (int i = 0; i < row.amountToPool; ++i) pooled.push_back(MakeCopy((row.*field).prefab, owner));
}

bool Free(engine::GameObject* o) { return o->IsAlive() && !o->activeInHierarchy(); }

} // namespace

void ObjectPooler::Awake() {
    instance = this;
    InitPooledObjects();
    InitPooledCharacters();
}

void ObjectPooler::InitPooledObjects() { Build(itemsToPool, &ObjectPoolItem::objectToPool, pooledObjects, gameObject); }

void ObjectPooler::InitPooledCharacters() {
    Build(charactersToPool, &CharacterPool::characterToPool, pooledCharacters, gameObject);
}

engine::GameObject* ObjectPooler::GetPooledObject(ObjectID objectID) {
    for (engine::GameObject* o : pooledObjects) {
        if (!Free(o)) continue;
        const auto* tag = o->GetComponent<GameObjectID>();
        if (tag && tag->GetObjectID() == objectID) return o;
    }
    for (const ObjectPoolItem& row : itemsToPool) {
        if (row.objectToPool.objectID != objectID || !row.shouldExpand) continue;
        engine::GameObject* grown = MakeCopy(row.objectToPool.prefab, nullptr);
        pooledObjects.push_back(grown);
        return grown;
    }
    return nullptr;
}

engine::GameObject* ObjectPooler::GetPooledCharacter(CharacterID characterID) {
    for (engine::GameObject* o : pooledCharacters) {
        if (!Free(o)) continue;
        const auto* tag = o->GetComponent<GameCharacterID>();
        if (tag && tag->GetCharacterID() == characterID) return o;
    }
    for (const CharacterPool& row : charactersToPool) {
        if (row.characterToPool.characterID != characterID || !row.shouldExpand) continue;
        engine::GameObject* grown = MakeCopy(row.characterToPool.prefab, nullptr);
        pooledCharacters.push_back(grown);
        return grown;
    }
    return nullptr;
}

void ObjectPooler::OnApplicationQuit() {
    pooledObjects.clear();
    itemsToPool.clear();
    pooledCharacters.clear();
    charactersToPool.clear();
}

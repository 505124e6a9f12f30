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

namespace {
// The oldest free copy of the key, else a new copy of the first row of that key allowed to grow.
template <class Tag, class Key, class Row, class Template>
engine::GameObject* Lookup(std::vector<engine::GameObject*>& pooled, const std::vector<Row>& rows, Template Row::*field,
                           Key key, Key (Tag::*keyOf)() const, Key Template::*templateKey) {
    for (engine::GameObject* o : pooled) {
        if (!Free(o)) continue;
        const auto* tag = o->GetComponent<Tag>();
        if (tag && (tag->*keyOf)() == key) return o;
    }
    for (const Row& row : rows) {
        if ((row.*field).*templateKey != key || !row.shouldExpand) continue;
        engine::GameObject* grown = MakeCopy((row.*field).prefab, nullptr);
        pooled.push_back(grown);
        return grown;
    }
    return nullptr;
}
} // namespace

engine::GameObject* ObjectPooler::GetPooledObject(ObjectID objectID) {
    return Lookup(pooledObjects, itemsToPool, &ObjectPoolItem::objectToPool, objectID, &GameObjectID::GetObjectID,
                  &PooledObjectTemplate::objectID);
}

engine::GameObject* ObjectPooler::GetPooledCharacter(CharacterID characterID) {
    return Lookup(pooledCharacters, charactersToPool, &CharacterPool::characterToPool, characterID,
                  &GameCharacterID::GetCharacterID, &PooledCharacterTemplate::characterID);
}

void ObjectPooler::OnApplicationQuit() {
    pooledObjects.clear();
    itemsToPool.clear();
    pooledCharacters.clear();
    charactersToPool.clear();
}

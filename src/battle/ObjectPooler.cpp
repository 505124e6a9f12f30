#include "battle/ObjectPooler.h"

#include "battle/GameCharacterID.h"
#include "battle/GameObjectID.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"

namespace {

// Pooled copies are made inactive, so none of them wakes before its first use.
engine::GameObject* MakeCopy(const engine::Prefab& prefab, engine::GameObject* parent) {
    engine::GameObject* copy = prefab.Instantiate(nullptr, false);
    if (parent) copy->transform.SetParent(&parent->transform, true);
    return copy;
}

bool Free(engine::GameObject* o) { return o->IsAlive() && !o->activeInHierarchy(); }

// The key on a copy's own tag, or none when it carries no tag.
template <class Tag, class Key>
std::optional<Key> TagOf(engine::GameObject* o, Key (Tag::*keyOf)() const) {
    const auto* tag = o ? o->GetComponent<Tag>() : nullptr;
    return tag ? std::optional<Key>((tag->*keyOf)()) : std::nullopt;
}

// Makes each row's copies. The template's own tag decides its key: a row whose template carries
// no tag, or another key than the row names, would grow a new copy at every request, so it is
// refused with an error and makes no copy. `keys` gets the key of each row (none: refused).
template <class Tag, class Key, class Row, class Template>
void Build(const std::vector<Row>& rows, Template Row::*field, Key Template::*rowKey, Key (Tag::*keyOf)() const,
           std::vector<engine::GameObject*>& pooled, std::vector<std::optional<Key>>& keys, engine::GameObject* owner) {
    pooled.clear();
    keys.clear();
    for (size_t r = 0; r < rows.size(); ++r) {
        const Row& row = rows[r];
        const Template& t = row.*field;
        engine::GameObject* first = MakeCopy(t.prefab, owner);
        const std::optional<Key> key = TagOf(first, keyOf);
        if (!key || *key != t.*rowKey) {
            engine::Log::Error("ObjectPooler: pool row " + std::to_string(r) + " ('" + t.prefab.name + "', " +
                               ToString(t.*rowKey) + ") is refused: its template carries " +
                               (key ? "the tag " + ToString(*key) : std::string("no tag")));
            engine::Destroy(first);
            keys.push_back(std::nullopt);
            continue;
        }
        keys.push_back(key);
        if (row.amountToPool <= 0) {
            engine::Destroy(first);  // it only showed the template's tag; the row makes no copy at start
            continue;
        }
        pooled.push_back(first);
        for (int i = 1; i < row.amountToPool; ++i) pooled.push_back(MakeCopy(t.prefab, owner));
    }
}

// The oldest free copy of the key, else a new copy of the first row whose template's tag is the
// key and that may grow.
template <class Tag, class Key, class Row, class Template>
engine::GameObject* Lookup(std::vector<engine::GameObject*>& pooled, const std::vector<Row>& rows,
                           const std::vector<std::optional<Key>>& keys, Template Row::*field, Key key,
                           Key (Tag::*keyOf)() const) {
    for (engine::GameObject* o : pooled) {
        if (!Free(o)) continue;
        if (TagOf(o, keyOf) == key) return o;
    }
    for (size_t r = 0; r < rows.size() && r < keys.size(); ++r) {
        if (keys[r] != key || !rows[r].shouldExpand) continue;
        engine::GameObject* grown = MakeCopy((rows[r].*field).prefab, nullptr);
        pooled.push_back(grown);
        return grown;
    }
    return nullptr;
}

} // namespace

void ObjectPooler::Awake() {
    instance = this;
    InitPooledObjects();
    InitPooledCharacters();
}

void ObjectPooler::InitPooledObjects() {
    Build(itemsToPool, &ObjectPoolItem::objectToPool, &PooledObjectTemplate::objectID, &GameObjectID::GetObjectID,
          pooledObjects, objectRowKeys, gameObject);
}

void ObjectPooler::InitPooledCharacters() {
    Build(charactersToPool, &CharacterPool::characterToPool, &PooledCharacterTemplate::characterID,
          &GameCharacterID::GetCharacterID, pooledCharacters, characterRowKeys, gameObject);
}

engine::GameObject* ObjectPooler::GetPooledObject(ObjectID objectID) {
    return Lookup(pooledObjects, itemsToPool, objectRowKeys, &ObjectPoolItem::objectToPool, objectID,
                  &GameObjectID::GetObjectID);
}

engine::GameObject* ObjectPooler::GetPooledCharacter(CharacterID characterID) {
    return Lookup(pooledCharacters, charactersToPool, characterRowKeys, &CharacterPool::characterToPool, characterID,
                  &GameCharacterID::GetCharacterID);
}

void ObjectPooler::OnApplicationQuit() {
    pooledObjects.clear();
    itemsToPool.clear();
    pooledCharacters.clear();
    charactersToPool.clear();
    objectRowKeys.clear();
    characterRowKeys.clear();
}

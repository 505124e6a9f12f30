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

// The key of a row's template, read from the tag on `copy`, one of its copies. The template's own
// tag decides: a template with no tag, or another key than its row names, would grow a new copy
// at every request, so its row is refused with an error.
template <class Tag, class Key, class Template>
std::optional<Key> RowKey(size_t r, const Template& t, Key Template::*rowKey, Key (Tag::*keyOf)() const,
                          engine::GameObject* copy) {
    const std::optional<Key> key = TagOf(copy, keyOf);
    if (key && *key == t.*rowKey) return key;
    engine::Log::Error("ObjectPooler: pool row " + std::to_string(r) + " ('" + t.prefab.name + "', " +
                       ToString(t.*rowKey) + ") is refused: its template carries " +
                       (key ? "the tag " + ToString(*key) : std::string("no tag")));
    return std::nullopt;
}

// Makes each row's copies; `keys` gets the key of each row (none: refused, no copy made).
template <class Tag, class Key, class Row, class Template>
void Build(const std::vector<Row>& rows, Template Row::*field, Key Template::*rowKey, Key (Tag::*keyOf)() const,
           std::vector<engine::GameObject*>& pooled, std::vector<std::optional<Key>>& keys, engine::GameObject* owner) {
    pooled.clear();
    keys.clear();
    for (size_t r = 0; r < rows.size(); ++r) {
        const Template& t = rows[r].*field;
        engine::GameObject* first = MakeCopy(t.prefab, owner);
        keys.push_back(RowKey(r, t, rowKey, keyOf, first));
        if (!keys.back() || rows[r].pool.amountToPool <= 0) {
            engine::Destroy(first);  // it only showed the template's tag
            continue;
        }
        pooled.push_back(first);
        for (int i = 1; i < rows[r].pool.amountToPool; ++i) pooled.push_back(MakeCopy(t.prefab, owner));
    }
}

// The oldest free copy of the key, else a new copy of the first row whose template's tag is the
// key and that may grow. A row added after the build has its key read from its first copy.
template <class Tag, class Key, class Row, class Template>
engine::GameObject* Lookup(std::vector<engine::GameObject*>& pooled, const std::vector<Row>& rows,
                           std::vector<std::optional<Key>>& keys, Template Row::*field, Key Template::*rowKey, Key key,
                           Key (Tag::*keyOf)() const) {
    for (engine::GameObject* o : pooled) {
        if (!Free(o)) continue;
        if (TagOf(o, keyOf) == key) return o;
    }
    for (size_t r = 0; r < rows.size(); ++r) {
        const Template& t = rows[r].*field;
        engine::GameObject* grown = nullptr;
        if (r >= keys.size()) {
            grown = MakeCopy(t.prefab, nullptr);
            keys.push_back(RowKey(r, t, rowKey, keyOf, grown));
        }
        if (keys[r] == key && rows[r].pool.shouldExpand) {
            if (!grown) grown = MakeCopy(t.prefab, nullptr);
            pooled.push_back(grown);
            return grown;
        }
        if (grown) engine::Destroy(grown);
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
    return Lookup(pooledObjects, itemsToPool, objectRowKeys, &ObjectPoolItem::objectToPool, &PooledObjectTemplate::objectID,
                  objectID, &GameObjectID::GetObjectID);
}

engine::GameObject* ObjectPooler::GetPooledCharacter(CharacterID characterID) {
    return Lookup(pooledCharacters, charactersToPool, characterRowKeys, &CharacterPool::characterToPool,
                  &PooledCharacterTemplate::characterID, characterID, &GameCharacterID::GetCharacterID);
}

void ObjectPooler::OnApplicationQuit() {
    pooledObjects.clear();
    itemsToPool.clear();
    pooledCharacters.clear();
    charactersToPool.clear();
    objectRowKeys.clear();
    characterRowKeys.clear();
}

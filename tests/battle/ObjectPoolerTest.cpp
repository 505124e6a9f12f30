#include <gtest/gtest.h>

#include "battle/GameObjectID.h"
#include "battle/ObjectPooler.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"

namespace {

PooledObjectTemplate Template(ObjectID id, const std::string& name) {
    PooledObjectTemplate t{id, {}};
    t.prefab.name = name;
    t.prefab.build = [id](engine::GameObject& root) { root.AddComponent<GameObjectID>(id); };
    return t;
}

// Rows: two fixed bullets; a cloud row that makes nothing at start but may grow; two arrow rows
// feeding one pool, the second of them allowed to grow.
class ObjectPoolerTest : public ::testing::Test {
protected:
    engine::Runtime rt;
    ObjectPooler* pooler = nullptr;

    void SetUp() override {
        engine::BuildScope scope;
        pooler = engine::CreateObject("ObjectPooler")->AddComponent<ObjectPooler>();
        pooler->itemsToPool = {
            {Template(ObjectID::Bullet, "Bullet"), 2, false},
            {Template(ObjectID::Cloud, "Cloud"), 0, true},
            {Template(ObjectID::ArcBullet, "FixedArrow"), 1, false},
            {Template(ObjectID::ArcBullet, "GrowingArrow"), 1, true},
        };
    }
    engine::GameObject* Take(ObjectID id) {
        engine::GameObject* o = pooler->GetPooledObject(id);
        if (o) o->SetActive(true);
        return o;
    }
};

TEST_F(ObjectPoolerTest, TheLookupHandsOutTheOldestFreeCopyOfTheKey) {
    ASSERT_EQ(pooler->pooledObjects.size(), 4u);
    engine::GameObject* first = pooler->pooledObjects[0];
    engine::GameObject* second = pooler->pooledObjects[1];
    EXPECT_EQ(first->transform.Parent(), &pooler->gameObject->transform) << "start copies sit under the pooler";
    EXPECT_FALSE(first->activeSelf());

    EXPECT_EQ(pooler->GetPooledObject(ObjectID::Bullet), first) << "handed out inactive, not taken yet";
    EXPECT_EQ(Take(ObjectID::Bullet), first);
    EXPECT_EQ(Take(ObjectID::Bullet), second);
    EXPECT_EQ(pooler->GetPooledObject(ObjectID::Bullet), nullptr) << "both in use and the row may not grow";

    second->SetActive(false);
    first->SetActive(false);  // freed last, but still the oldest
    EXPECT_EQ(pooler->GetPooledObject(ObjectID::Bullet), first);

    // A copy moved under an inactive parent elsewhere is free and still found in the list.
    engine::GameObject* elsewhere = engine::CreateObject("Elsewhere");
    first->SetActive(true);
    first->transform.SetParent(&elsewhere->transform, true);
    EXPECT_EQ(pooler->GetPooledObject(ObjectID::Bullet), second);
    second->SetActive(true);
    elsewhere->SetActive(false);
    EXPECT_EQ(pooler->GetPooledObject(ObjectID::Bullet), first);
}

TEST_F(ObjectPoolerTest, GrowthFollowsTheExpandFlagAndMakesTopLevelCopies) {
    struct Case {
        const char* what;
        ObjectID key;
        int taken;            // copies of the key put in use before the request
        const char* grownAs;  // the template the new copy comes from, or nullptr for none
    };
    const Case cases[] = {
        {"a row of 0 that may grow makes its first copy on request", ObjectID::Cloud, 0, "Cloud"},
        {"a row that may not grow gives nothing", ObjectID::Bullet, 2, nullptr},
        {"the first row of the key that may grow is the one copied", ObjectID::ArcBullet, 2, "GrowingArrow"},
        {"a key with no row gives nothing", ObjectID::StarExplosion, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        for (int i = 0; i < c.taken; ++i) ASSERT_TRUE(Take(c.key));
        const size_t before = pooler->pooledObjects.size();
        engine::GameObject* grown = pooler->GetPooledObject(c.key);
        if (!c.grownAs) {
            EXPECT_EQ(grown, nullptr);
            EXPECT_EQ(pooler->pooledObjects.size(), before);
            continue;
        }
        ASSERT_NE(grown, nullptr);
        EXPECT_EQ(grown->name, c.grownAs);
        EXPECT_FALSE(grown->activeSelf());
        EXPECT_EQ(grown->transform.Parent(), nullptr) << "a grown copy stays at the top level";
        ASSERT_EQ(pooler->pooledObjects.size(), before + 1);
        EXPECT_EQ(pooler->pooledObjects.back(), grown);
        EXPECT_EQ(pooler->GetPooledObject(c.key), grown) << "the grown copy is reused while it is free";
        EXPECT_EQ(pooler->pooledObjects.size(), before + 1);
    }
}

TEST_F(ObjectPoolerTest, AfterQuitTheListsAreEmptyAndNothingIsHandedOut) {
    pooler->OnApplicationQuit();
    EXPECT_TRUE(pooler->pooledObjects.empty());
    EXPECT_TRUE(pooler->itemsToPool.empty());
    EXPECT_EQ(pooler->GetPooledObject(ObjectID::Cloud), nullptr);
}

} // namespace

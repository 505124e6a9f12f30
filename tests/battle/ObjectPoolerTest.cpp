/*
 * Checks how the object pooler fills its pool from rows, finds a free copy, grows and refuses bad
 * rows. A test describes its rows with Template, hands them to Build and asks for copies through
 * Take, which also activates them. Being active in the scene is what marks a copy as taken, so
 * tests free one by deactivating it or a parent above it. The log capture lets a test check what
 * was reported as well as what was returned.
 */
#include <gtest/gtest.h>

#include "battle/GameObjectID.h"
#include "battle/ObjectPooler.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"

namespace {

// A template named after its key whose copies carry `tag` (none when null).
PooledObjectTemplate Template(ObjectID rowKey, const ObjectID* tag, const std::string& name) {
    PooledObjectTemplate t{rowKey, {}};
    t.prefab.name = name;
    // The tag is copied out of the pointer so that the build function, which runs later, holds its
    // own value.
    const std::optional<ObjectID> key = tag ? std::optional<ObjectID>(*tag) : std::nullopt;
    t.prefab.build = [key](engine::GameObject& root) {
        if (key) root.AddComponent<GameObjectID>(*key);
    };
    return t;
}

class ObjectPoolerTest : public ::testing::Test {
protected:
    engine::Runtime rt;
    engine::LogCapture log;
    ObjectPooler* pooler = nullptr;

    static constexpr ObjectID kBullet = ObjectID::Bullet;
    static constexpr ObjectID kArrow = ObjectID::ArcBullet;

    // The rows are assigned while the scope is open, so the pooler has them when it fills its
    // start copies. Tests read those copies right after this returns, with no frame run in
    // between.
    void Build(std::vector<ObjectPoolItem> rows) {
        engine::BuildScope scope;
        pooler = engine::CreateObject("ObjectPooler")->AddComponent<ObjectPooler>();
        pooler->itemsToPool = std::move(rows);
    }
    // The pooler hands a copy out inactive; without the activation here the next request would get
    // the same copy again. Gives null when nothing is free and no row may grow.
    engine::GameObject* Take(ObjectID key) {
        engine::GameObject* o = pooler->GetPooledObject(key);
        if (o) o->SetActive(true);
        return o;
    }
};

TEST_F(ObjectPoolerTest, ARowWithNoCopiesGrowsOneAtTheTopLevelAndReusesIt) {
    Build({{Template(kBullet, &kBullet, "Bullet"), 0, true}});
    EXPECT_TRUE(pooler->pooledObjects.empty());
    engine::GameObject* first = Take(kBullet);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->transform.Parent(), nullptr) << "a grown copy stays at the top level";
    first->SetActive(false);
    // The freed copy is preferred to growing again, so the pool still holds one object after two
    // requests.
    EXPECT_EQ(Take(kBullet), first);
    EXPECT_EQ(pooler->pooledObjects.size(), 1u);
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(ObjectPoolerTest, TwoRowsOfOneKeyShareThePoolAndTheFirstThatMayGrowGrows) {
    // The template names tell which row a copy came from: A and B are the start copies, and since
    // row A may not grow, the third request has to come from B.
    Build({{Template(kBullet, &kBullet, "A"), 1, false}, {Template(kBullet, &kBullet, "B"), 1, true},
           {Template(kArrow, &kArrow, "Arrow"), 1, false}});
    EXPECT_EQ(Take(kBullet)->name, "A");
    EXPECT_EQ(Take(kBullet)->name, "B");
    EXPECT_EQ(Take(kBullet)->name, "B") << "grown from the second row, the first that may grow";
    EXPECT_TRUE(Take(kArrow));
    EXPECT_FALSE(Take(kArrow)) << "a row that may not grow gives nothing once its copies are out";
}

// A template without its tag, or with another key than its row names, would make copies that no
// request ever finds free: a new copy at every request. The row is refused, named in the log.
TEST_F(ObjectPoolerTest, ARowWhoseTemplateDisagreesIsRefusedAndNeverGrows) {
    struct Case {
        const char* what;
        const ObjectID* tag;
        const char* logged;
    };
    // The log text differs by case, so a row refused for the wrong reason fails too.
    const Case cases[] = {{"no tag", nullptr, "carries no tag"}, {"another key", &kArrow, "carries the tag ArcBullet"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.Clear();
        Build({{Template(kBullet, c.tag, "Bullet"), 2, true}});
        EXPECT_TRUE(log.Contains("pool row 0 ('Bullet', Bullet) is refused")) << ::testing::PrintToString(log.Errors());
        EXPECT_TRUE(log.Contains(c.logged));
        // The row asks for two start copies and may grow, so an accepted row would answer all five
        // requests.
        for (int i = 0; i < 5; ++i) EXPECT_FALSE(Take(kBullet));
        // A refused row does not serve the key its template carries either.
        EXPECT_FALSE(Take(kArrow));
        EXPECT_TRUE(pooler->pooledObjects.empty());
        // The old pooler is destroyed and a tick run before the next case builds its own.
        engine::Destroy(pooler->gameObject);
        rt.Tick(0.01);
    }
}

TEST_F(ObjectPoolerTest, ACopyMovedUnderAnotherParentIsFoundThereAndNothingAfterQuit) {
    Build({{Template(kBullet, &kBullet, "Bullet"), 1, false}});
    engine::GameObject* coin = Take(kBullet);
    engine::GameObject* hud = engine::CreateObject("HudIcon");
    // The lookup goes through the pooler's own list and not its child objects, so the new parent
    // does not hide the copy.
    coin->transform.SetParent(&hud->transform, false);
    coin->SetActive(false);
    EXPECT_EQ(Take(kBullet), coin);
    coin->SetActive(false);
    pooler->OnApplicationQuit();  // the quit notification, before the runtime tears the scene down
    EXPECT_FALSE(pooler->GetPooledObject(kBullet));
}

// Whatever order copies come back in, the oldest free one goes out first; a copy under an
// inactive parent elsewhere counts as free.
TEST_F(ObjectPoolerTest, TheLookupHandsOutTheOldestFreeCopy) {
    Build({{Template(kBullet, &kBullet, "Bullet"), 2, false}});
    engine::GameObject* first = pooler->pooledObjects.at(0);
    engine::GameObject* second = pooler->pooledObjects.at(1);
    EXPECT_EQ(first->transform.Parent(), &pooler->gameObject->transform) << "start copies sit under the pooler";
    // Asking twice without activating gives the same copy both times.
    EXPECT_EQ(pooler->GetPooledObject(kBullet), first) << "handed out inactive, not taken yet";
    EXPECT_EQ(Take(kBullet), first);
    EXPECT_EQ(Take(kBullet), second);
    second->SetActive(false);
    first->SetActive(false);  // freed last, still the oldest
    EXPECT_EQ(pooler->GetPooledObject(kBullet), first);

    engine::GameObject* elsewhere = engine::CreateObject("Elsewhere");
    // Active under an active parent, the first copy counts as taken, so the second is the answer.
    first->SetActive(true);
    first->transform.SetParent(&elsewhere->transform, true);
    EXPECT_EQ(pooler->GetPooledObject(kBullet), second);
    second->SetActive(true);
    // The first copy is still active in itself, but its parent is not. That makes it inactive in
    // the hierarchy, which is the test the lookup uses.
    elsewhere->SetActive(false);
    EXPECT_EQ(pooler->GetPooledObject(kBullet), first);
}

} // namespace

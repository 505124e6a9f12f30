/*
 * Fixes the order in which components hear of creation, activation, updates, pausing and
 * destruction. Recorder components write their callbacks into the fixture's journal j, and the
 * tests compare it with an exact list, clearing it first where the setup's own entries would get
 * in the way. Objects built inside a BuildScope are held back until the scope closes, while
 * outside one the callbacks run during the call itself. Start and Update need a frame, which
 * Frames supplies.
 */
#include "RuntimeFixture.h"

using engine::BuildScope;
using engine::GameObject;
using engine::Ref;
using Journal = std::vector<std::string>;

TEST_F(RuntimeTest, CreatingAnActiveObjectRunsCreationThenActivationPerComponentInOrder) {
    {
        // The inner braces matter: the held callbacks run when the scope object is destroyed, so
        // the journal can only be checked after the block.
        BuildScope scope;
        GameObject* o = rt.CreateObject("o");
        o->AddComponent<Recorder>(&j, "a");
        o->AddComponent<Recorder>(&j, "b");
        EXPECT_TRUE(j.empty()) << "nothing runs while the scope holds the object back";
    }
    // Creation and activation are paired per component: b.Awake comes after a.OnEnable, so a
    // component cannot count on later siblings being awake when it is enabled.
    EXPECT_EQ(j, (Journal{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
}

TEST_F(RuntimeTest, AddingAComponentToALiveActiveObjectRunsItsCreationAtOnce) {
    GameObject* o = rt.CreateObject("o");
    o->AddComponent<Recorder>(&j, "a");
    EXPECT_EQ(j, (Journal{"a.Awake", "a.OnEnable"}));
}

// Adding the component under an inactive parent runs nothing, not even Awake. Activating the
// parent runs Awake and OnEnable within SetActive, while Start still waits for the next frame.
TEST_F(RuntimeTest, ComponentUnderAnInactiveParentWaitsForItsFirstActivation) {
    GameObject* parent = rt.CreateObject("parent", nullptr, false);
    GameObject* child = rt.CreateObject("child", parent);
    child->AddComponent<Recorder>(&j, "c");
    EXPECT_FALSE(child->activeInHierarchy());
    Frames(2);
    EXPECT_TRUE(j.empty());
    parent->SetActive(true);
    EXPECT_EQ(j, (Journal{"c.Awake", "c.OnEnable"}));
    Frames(1);
    EXPECT_EQ(j.back(), "c.Start");
}

TEST_F(RuntimeTest, StartRunsOnceBeforeTheFirstUpdateAfterEveryCreationOfTheFrame) {
    GameObject* o = rt.CreateObject("o");
    auto* a = o->AddComponent<Recorder>(&j, "a");
    a->logUpdates = true;
    // The pump runs inside the frame, before the Start calls. So b, added during frame 1, still
    // gets its Start in that frame, and both Starts come before the first Update.
    rt.eventPump = [&] {
        if (engine::Time::frameCount() == 1) o->AddComponent<Recorder>(&j, "b")->logUpdates = true;
    };
    Frames(2);
    EXPECT_EQ(j, (Journal{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "a.Start", "b.Start", "a.Update",
                          "b.Update", "a.Update", "b.Update"}));
}

// SetActive changes the object's own flag, but callbacks follow the combined state of the object
// and its ancestors. That is why the grandchild, switched on under an inactive root, is heard of
// only once the root returns.
TEST_F(RuntimeTest, ActivationNotificationsFireOnlyWhenActiveInHierarchyReallyChanges) {
    GameObject* root = rt.CreateObject("root");
    GameObject* child = rt.CreateObject("child", root);
    GameObject* grandchild = rt.CreateObject("grandchild", child);
    child->AddComponent<Recorder>(&j, "child");
    grandchild->AddComponent<Recorder>(&j, "grand");
    j.clear();

    grandchild->SetActive(false);  // only the grandchild goes
    EXPECT_EQ(j, (Journal{"grand.OnDisable"}));
    j.clear();
    root->SetActive(false);  // the grandchild was already inactive
    EXPECT_EQ(j, (Journal{"child.OnDisable"}));
    j.clear();
    grandchild->SetActive(true);  // still under an inactive root: nothing
    root->SetActive(false);       // no change: nothing
    EXPECT_TRUE(j.empty());
    root->SetActive(true);
    EXPECT_EQ(j, (Journal{"child.OnEnable", "grand.OnEnable"}));
}

TEST_F(RuntimeTest, DisabledComponentIsCreatedButNeitherEnabledNorUpdated) {
    Recorder* r = nullptr;
    {
        // The scope leaves time to disable the component before its callbacks run. Without it,
        // OnEnable would already have fired inside AddComponent.
        BuildScope scope;
        r = rt.CreateObject("o")->AddComponent<Recorder>(&j, "r");
        r->logUpdates = true;
        r->SetEnabled(false);
    }
    Frames(2);
    EXPECT_EQ(j, (Journal{"r.Awake"}));
    // Enabling runs OnEnable, and the Start that was held back comes in the next frame, just
    // before the first Update.
    r->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(j, (Journal{"r.Awake", "r.OnEnable", "r.Start", "r.Update"}));
}

// Destruction has two stages: handles to the object and its child turn false inside the Destroy
// call, while OnDisable and OnDestroy wait for the end of the frame.
TEST_F(RuntimeTest, DestroyedObjectIsNotLiveAtOnceAndIsTornDownAtTheEndOfTheFrame) {
    GameObject* o = rt.CreateObject("o");
    auto* r = o->AddComponent<Recorder>(&j, "r");
    GameObject* child = rt.CreateObject("child", o);
    Ref<Recorder> handle(r);
    Ref<GameObject> childHandle(child);
    // This frame gets Start out of the way, so the journal later shows only what the destruction
    // causes.
    Frames(1);
    j.clear();

    bool seenDeadInFrame = false;
    rt.eventPump = [&] {
        engine::Destroy(o);
        seenDeadInFrame = !handle && !childHandle && j.empty();
        rt.eventPump = nullptr;
    };
    // Switched on so that an Update after Destroy would show up in the journal.
    r->logUpdates = true;
    Frames(1);
    EXPECT_TRUE(seenDeadInFrame) << "handles read not alive before anything is torn down";
    EXPECT_EQ(j, (Journal{"r.OnDisable", "r.OnDestroy"})) << "no Update after Destroy";
    EXPECT_EQ(rt.ObjectCount(), 0u);
    EXPECT_FALSE(handle.IsAlive());
}

// The second component never gets its Awake, and so it gets no OnDisable or OnDestroy either:
// teardown callbacks are owed only to components that were created.
TEST_F(RuntimeTest, ObjectDestroyedInItsOwnAwakeGetsNoFurtherCallbacks) {
    struct SelfDestroying : engine::Component {
        void Awake() override { engine::Destroy(gameObject); }
    };
    {
        BuildScope scope;
        GameObject* o = rt.CreateObject("o");
        o->AddComponent<SelfDestroying>();
        o->AddComponent<Recorder>(&j, "after");
    }
    Frames(1);
    EXPECT_TRUE(j.empty());
    EXPECT_EQ(rt.ObjectCount(), 0u);
}

TEST_F(RuntimeTest, ReparentingKeepsOrResetsTheWorldPosition) {
    GameObject* a = rt.CreateObject("a");
    a->transform.localPosition = {10, 0, 0};
    a->transform.localScale = {2, 2, 1};
    GameObject* b = rt.CreateObject("b");
    b->transform.localPosition = {4, 6, 0};

    // Keeping the world position means solving for the local one: x is (4 - 10) / 2 = -3 and y is
    // (6 - 0) / 2 = 3.
    b->transform.SetParent(&a->transform, true);
    EXPECT_EQ(b->transform.Position(), (engine::Vec3{4, 6, 0}));
    EXPECT_EQ(b->transform.localPosition, (engine::Vec3{-3, 3, 0}));

    GameObject* c = rt.CreateObject("c");
    c->transform.localPosition = {1, 1, 0};
    // With false the local position stays and the world position follows from the parent: x is 10
    // + 2 * 1 = 12 and y is 0 + 2 * 1 = 2.
    c->transform.SetParent(&a->transform, false);
    EXPECT_EQ(c->transform.localPosition, (engine::Vec3{1, 1, 0}));
    EXPECT_EQ(c->transform.Position(), (engine::Vec3{12, 2, 0}));
    EXPECT_EQ(c->transform.GetSiblingIndex(), 1);
    c->transform.SetAsFirstSibling();
    EXPECT_EQ(a->transform.GetChild(0), &c->transform);
}

TEST_F(RuntimeTest, ReparentingUnderAnInactiveParentDeactivates) {
    GameObject* hidden = rt.CreateObject("hidden", nullptr, false);
    GameObject* o = rt.CreateObject("o");
    o->AddComponent<Recorder>(&j, "r");
    j.clear();
    // Moving under an inactive parent changes the combined state just as SetActive would, so
    // OnDisable fires during the call.
    o->transform.SetParent(&hidden->transform, false);
    EXPECT_EQ(j, (Journal{"r.OnDisable"}));
}

TEST_F(RuntimeTest, PauseAndQuitReachEveryLiveComponentBeforeTeardown) {
    rt.CreateObject("a")->AddComponent<Recorder>(&j, "a");
    rt.CreateObject("b")->AddComponent<Recorder>(&j, "b");
    Frames(1);
    j.clear();
    rt.ApplicationPause(true);
    rt.ApplicationPause(false);
    rt.ApplicationQuit();
    // A notice reaches both components before the next notice begins, but teardown goes object by
    // object: a is disabled and destroyed before b is touched.
    EXPECT_EQ(j, (Journal{"a.Pause", "b.Pause", "a.Unpause", "b.Unpause", "a.Quit", "b.Quit", "a.OnDisable",
                          "a.OnDestroy", "b.OnDisable", "b.OnDestroy"}));
    EXPECT_TRUE(rt.HasQuit());
}

TEST_F(RuntimeTest, FindObjectOfTypeSkipsInactiveAndDestroyedObjects) {
    struct Marker : engine::Component {};
    GameObject* inactive = rt.CreateObject("inactive", nullptr, false);
    inactive->AddComponent<Marker>();
    EXPECT_EQ(rt.FindObjectOfType<Marker>(), nullptr);
    GameObject* live = rt.CreateObject("live");
    auto* m = live->AddComponent<Marker>();
    EXPECT_EQ(rt.FindObjectOfType<Marker>(), m);
    // The search must skip the object at once, although no frame has run to tear it down.
    engine::Destroy(live);
    EXPECT_EQ(rt.FindObjectOfType<Marker>(), nullptr);
}

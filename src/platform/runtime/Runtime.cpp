/*
 * Runs the whole life of objects from a single per-frame Tick: scene loads, hooks and events,
 * Start, Update, sequences, and finally the release of what was destroyed. An object dies in
 * stages: MarkDead clears its tokens, TearDown calls its closing hooks, and ReleaseDestroyed frees
 * its memory once both have happened. The raw pointers in the working lists rely on that delay, so
 * they must be purged before the owning list is. Hooks may create, destroy or deactivate anything,
 * which is why state flags are set before a hook is called and conditions are checked again after
 * it.
 */
#include "platform/runtime/Runtime.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <chrono>

#include "platform/runtime/Log.h"
#include "platform/runtime/Time.h"

namespace engine {

namespace {
Runtime* current = nullptr;
// Loaded scenes get handles from 1 upwards, so 0 can't match one of them.
constexpr int kPersistentScene = 0;
// Summed deltas can fall just short of a deadline: ten times 0.1 adds up to 0.9999999999999999,
// and a wait of one second would last a frame too long without this margin.
constexpr double kTimeEpsilon = 1e-9;
} // namespace

// Owns one coroutine frame through `handle`. While `running` is set the frame is executing and
// must not be destroyed, so a stop only sets `stopped` and Resume destroys the frame afterwards.
struct Runtime::SequenceState {
    uint64_t id = 0;
    Component* owner = nullptr;
    Sequence::Handle handle;
    bool running = false;
    bool stopped = false;
};

// One queued load. Only the front of `loads` advances; the others keep their initial values until
// they reach it.
struct Runtime::PendingLoad {
    int buildIndex = -1;
    int frames = 0;
    bool planned = false;
    SceneLoadPlan plan;
    size_t done = 0;       // steps run
    double startedAt = 0;  // real time when its steps began
    double lastWorkSeconds = 0;  // wall time its steps took in the last frame
    std::shared_ptr<AsyncOperation> operation;
};

Runtime::Runtime() {
    assert(current == nullptr && "one Runtime at a time");
    current = this;
}

Runtime::~Runtime() {
    // Tear everything down so OnDisable/OnDestroy run while every object is still in memory.
    for (GameObject* root : Roots()) {
        // Tokens of the whole tree are cleared before its first hook runs, so a Ref to one of its
        // objects already reads as dead inside OnDisable and OnDestroy.
        MarkDead(root);
        TearDown(root);
    }
    // Coroutine frames go before the objects, because destroying a frame runs the destructors of
    // its locals, which may still refer to them.
    for (auto& s : sequences)
        if (s->handle) s->handle.destroy();
    sequences.clear();
    components.clear();
    pendingStarts.clear();
    objects.clear();
    current = nullptr;
}

Runtime& Runtime::Current() {
    assert(current != nullptr && "no Runtime");
    return *current;
}

bool Runtime::Exists() { return current != nullptr; }

// ---- frame ----

void Runtime::Boot() {
    if (sceneEntries.empty()) {
        Log::Error("No scene is registered; there is nothing to start");
        return;
    }
    LoadNow(0);
}

void Runtime::Tick(double rawDeltaSeconds) {
    if (quit) return;
    // A negative or NaN delta fails the comparison and counts as 0, so the clocks can't run
    // backwards.
    double raw = rawDeltaSeconds > 0 ? rawDeltaSeconds : 0;
    if (zeroNextDelta) {
        raw = 0;
        zeroNextDelta = false;
    }
    // Kept before the cap because RunLoadSteps measures the true length of the last frame.
    realFrameTime = raw;
    raw = std::min(raw, Time::maximumDeltaTime);
    ++frame;
    unscaledDeltaTime = raw;
    deltaTime = raw * static_cast<double>(timeScale);
    // Real time ignores timeScale but still adds the capped delta, so after a long stall it lags
    // behind the wall clock. With timeScale 0.5, a delta of 0.02 below the cap moves realTime by
    // 0.02 and scaledTime by 0.01.
    realTime += unscaledDeltaTime;
    scaledTime += deltaTime;

    AdvanceLoads();
    // By index, so a hook may add another without a copy of the list every frame.
    for (size_t i = 0; i < frameHooks.size(); ++i) {
        const std::shared_ptr<std::function<void()>> call = frameHooks[i].call;  // lives on if it removes itself
        (*call)();
    }
    if (eventPump) eventPump();
    // A hook or the event pump may have called ApplicationQuit, which has already freed the
    // objects the rest of the frame would work on.
    if (quit) return;
    RunStarts();
    RunUpdates();
    ResumeSequences();
    ReleaseDestroyed();
    if (render) render();
}

void Runtime::ApplicationPause(bool paused) {
    // A hook may attach components and make the list reallocate, so the loop walks a copy.
    std::vector<Component*> snapshot = components;
    for (Component* c : snapshot)
        if (c->IsAlive() && c->awoken) c->OnApplicationPause(paused);
    // The first frame after a resume has zero length, so the time spent paused doesn't reach the
    // game's clocks.
    if (!paused) zeroNextDelta = true;
}

void Runtime::ApplicationQuit() {
    if (quit) return;
    std::vector<Component*> snapshot = components;
    for (Component* c : snapshot)
        if (c->IsAlive() && c->awoken) c->OnApplicationQuit();
    // Set after the notifications, which therefore run while the objects are still alive, and
    // before the teardown hooks, which can see that the game has quit.
    quit = true;
    for (GameObject* root : Roots()) {
        MarkDead(root);
        TearDown(root);
    }
    ReleaseDestroyed();
}

int Runtime::AddFrameHook(std::function<void()> hook) {
    frameHooks.push_back({nextHookId, std::make_shared<std::function<void()>>(std::move(hook))});
    return nextHookId++;
}

void Runtime::RemoveFrameHook(int id) {
    frameHooks.erase(std::remove_if(frameHooks.begin(), frameHooks.end(), [id](const FrameHook& h) { return h.id == id; }),
                     frameHooks.end());
}

// ---- objects ----

GameObject* Runtime::CreateObject(std::string name, GameObject* parent, bool active) {
    auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    GameObject* object = owned.get();
    object->isActiveSelf = active;
    if (parent) {
        object->transform.parent = &parent->transform;
        parent->transform.children.push_back(&object->transform);
        Transform::HierarchyChanged();
    } else {
        // Only roots carry a scene handle that counts: ReplaceScenes decides for a whole tree by
        // its root.
        object->sceneHandle = activeScene.handle;
    }
    objects.push_back(std::move(owned));
    // A child of an unborn parent waits as well, even with no scope open.
    if (buildDepth > 0 || (parent && !parent->born))
        heldBack.push_back(object);
    else
        Birth(object);
    return object;
}

void Runtime::Birth(GameObject* object) {
    object->born = true;
    for (auto& c : object->components) {
        components.push_back(c.get());
        pendingStarts.push_back(c.get());
    }
    // Children that aren't born yet are skipped by ActivationChanged and get their Awake from
    // their own Birth.
    if (object->activeInHierarchy()) ActivationChanged(object, true);
}

// For a component added to a born object. On an active object Awake and OnEnable run before this
// returns, while Start waits for RunStarts; on an inactive one, Awake waits for ActivationChanged.
void Runtime::OnComponentAttached(GameObject* object, Component* component) {
    components.push_back(component);
    pendingStarts.push_back(component);
    if (!object->activeInHierarchy()) return;
    component->awoken = true;
    component->Awake();
    // Awake may have destroyed or hidden the object or disabled the component, so all three are
    // checked again.
    if (component->IsAlive() && object->activeInHierarchy() && component->isEnabled) EnableComponent(component);
}

void Runtime::ActivationChanged(GameObject* object, bool nowActive) {
    if (!object->born || !object->IsAlive()) return;
    if (nowActive) {
        // By index with the size read anew, since Awake may add components to this object. Those
        // were already enabled on being attached, and the flags make the second visit do nothing.
        for (size_t i = 0; i < object->components.size(); ++i) {
            Component* c = object->components[i].get();
            if (!object->IsAlive() || !object->activeInHierarchy()) return;
            if (!c->awoken) {
                c->awoken = true;
                c->Awake();
                if (!object->IsAlive() || !object->activeInHierarchy()) return;
            }
            if (c->isEnabled) EnableComponent(c);
        }
    } else {
        for (size_t i = 0; i < object->components.size(); ++i) {
            Component* c = object->components[i].get();
            // Hiding an object ends its sequences for good: their frames are destroyed, and
            // showing the object again doesn't bring them back.
            StopSequences(c);
            DisableComponent(c);
        }
    }
    // The children as they were, on a stack shared by the nested calls (no copy per call).
    const size_t base = activationStack.size();
    activationStack.insert(activationStack.end(), object->transform.children.begin(), object->transform.children.end());
    const size_t end = activationStack.size();
    for (size_t i = base; i < end; ++i) {
        // Read by index on each turn, because a nested call can grow the stack and move its
        // storage.
        Transform* child = activationStack[i];
        // A child switched off by its own flag was inactive before and stays so, whatever its
        // parent does.
        if (!child->gameObject->isActiveSelf) continue;
        if (nowActive && !object->activeInHierarchy()) break;
        ActivationChanged(child->gameObject, nowActive);
    }
    activationStack.resize(base);
}

// With DisableComponent, keeps OnEnable and OnDisable strictly alternating. The flag changes
// before the hook, so a hook that toggles its own object can't be called twice for one change.
void Runtime::EnableComponent(Component* c) {
    if (c->enableCalled) return;
    c->enableCalled = true;
    c->OnEnable();
}

void Runtime::DisableComponent(Component* c) {
    if (!c->enableCalled) return;
    c->enableCalled = false;
    c->OnDisable();
}

// The object reads as dead on return, but its OnDisable and OnDestroy wait for ReleaseDestroyed. A
// second call, or one on a child of a destroyed object, finds it dead and queues nothing.
void Runtime::Destroy(GameObject* object) {
    if (!object || !object->IsAlive()) return;
    MarkDead(object);
    destroyQueue.push_back(object);
}

void Runtime::MarkDead(GameObject* object) {
    if (!object->IsAlive()) return;
    object->token->alive = false;
    for (auto& c : object->components) {
        c->token->alive = false;
        StopSequences(c.get());
    }
    for (Transform* child : object->transform.children) MarkDead(child->gameObject);
}

// Every OnDisable of an object comes before its first OnDestroy, and a parent's hooks before its
// children's. An unborn object gets neither hook, and a component that never awoke gets no
// OnDestroy. `tornDown` covers an object reached both from the queue and through its parent.
void Runtime::TearDown(GameObject* object) {
    if (object->tornDown) return;
    object->tornDown = true;
    if (object->born) {
        for (size_t i = 0; i < object->components.size(); ++i) DisableComponent(object->components[i].get());
        for (size_t i = 0; i < object->components.size(); ++i) {
            Component* c = object->components[i].get();
            if (c->awoken && !c->destroyCalled) {
                c->destroyCalled = true;
                c->OnDestroy();
            }
        }
    }
    std::vector<Transform*> children = object->transform.children;
    for (Transform* child : children) TearDown(child->gameObject);
}

void Runtime::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    // Persistence belongs to the whole tree, so asking for it on a child keeps its root and
    // everything below.
    Transform* root = &object->transform;
    while (root->parent) root = root->parent;
    root->gameObject->sceneHandle = kPersistentScene;
}

std::vector<GameObject*> Runtime::Roots() const {
    std::vector<GameObject*> roots;
    for (const auto& o : objects)
        if (o->IsAlive() && !o->transform.parent) roots.push_back(o.get());
    return roots;
}

GameObject* Runtime::FindObject(const std::string& name, bool includeInactive) const {
    for (GameObject* root : Roots()) {
        GameObject* found = root->FindInChildren(name);
        if (found && (includeInactive || found->activeInHierarchy())) return found;
    }
    return nullptr;
}

void Runtime::RunStarts() {
    // The three lists keep their storage from frame to frame: a component waiting for its
    // object to be shown costs no allocation.
    bool progress = true;
    // Passes repeat until one starts nothing, so components made in a Start are started in the
    // same frame. If A is ready, B is hidden and A's Start makes an active C, the passes start A,
    // then C, then nothing, and B stays pending.
    while (progress && !pendingStarts.empty()) {
        progress = false;
        startBatch.clear();
        // Swapped out so that components attached during a Start go to the emptied list, not the
        // one being walked.
        startBatch.swap(pendingStarts);
        startWaiting.clear();
        for (Component* c : startBatch) {
            if (!c->IsAlive() || c->started) continue;
            if (c->awoken && c->IsActiveAndEnabled()) {
                c->started = true;
                c->Start();
                progress = true;
            } else {
                startWaiting.push_back(c);
            }
        }
        // Those that waited go ahead of the newcomers, which keeps the order of creation.
        startWaiting.insert(startWaiting.end(), pendingStarts.begin(), pendingStarts.end());
        pendingStarts.swap(startWaiting);
    }
    startBatch.clear();
    startWaiting.clear();
}

void Runtime::RunUpdates() {
    // Components attached during an Update land beyond this count and get their first Update next
    // frame, after their Start.
    const size_t count = components.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = components[i];
        if (c->started && c->IsActiveAndEnabled()) c->Update();
    }
}

void Runtime::ReleaseDestroyed() {
    // By index, because an OnDestroy may destroy further objects; they join the queue and are torn
    // down in this same loop.
    for (size_t i = 0; i < destroyQueue.size(); ++i) TearDown(destroyQueue[i]);
    destroyQueue.clear();
    CollectSequences();
    bool anyDead = false;
    // Scans all objects instead of the queue, since ReplaceScenes tears trees down without
    // queueing them.
    for (const auto& o : objects) {
        if (o->IsAlive() || !o->tornDown) continue;
        anyDead = true;
        Transform* parent = o->transform.parent;
        if (parent && parent->gameObject->IsAlive()) {
            auto& siblings = parent->children;
            siblings.erase(std::remove(siblings.begin(), siblings.end(), &o->transform), siblings.end());
        }
    }
    if (!anyDead) return;
    Transform::HierarchyChanged();
    // This test reads the component itself, so both pointer lists are purged before the objects
    // that own the components are freed.
    auto dead = [](Component* c) { return !c->IsAlive(); };
    components.erase(std::remove_if(components.begin(), components.end(), dead), components.end());
    pendingStarts.erase(std::remove_if(pendingStarts.begin(), pendingStarts.end(), dead), pendingStarts.end());
    objects.erase(std::remove_if(objects.begin(), objects.end(),
                                 [](const std::unique_ptr<GameObject>& o) { return !o->IsAlive() && o->tornDown; }),
                  objects.end());
}

// ---- sequences ----

SequenceHandle Runtime::StartSequence(Component* owner, Sequence sequence) {
    // From here the handle is owned by this function, which must destroy it or store it in a
    // state.
    Sequence::Handle handle = sequence.Release();
    if (!handle) return {};
    if (!owner->IsAlive() || !owner->gameObject->activeInHierarchy()) {
        Log::Error("Coroutine couldn't be started because the game object '" + owner->gameObject->name +
                   "' is inactive!");
        handle.destroy();
        return {};
    }
    std::unique_ptr<SequenceState> state;
    if (spareSequences.empty()) {
        state = std::make_unique<SequenceState>();
    } else {
        state = std::move(spareSequences.back());
        spareSequences.pop_back();
        *state = SequenceState{};
    }
    // Ids are never reused although the storage is, so an old handle can't stop a newer sequence.
    state->id = nextSequenceId++;
    state->owner = owner;
    state->handle = handle;
    // Refers to the heap object, not the vector slot, so it survives a reallocation when the
    // sequence starts others.
    SequenceState& ref = *state;
    sequences.push_back(std::move(state));
    SequenceHandle result{ref.id};
    // The first stretch runs inside this call, so the sequence may have finished by the time the
    // caller gets its id.
    Resume(ref);
    return result;
}

void Runtime::Resume(SequenceState& state) {
    state.running = true;
    state.handle.resume();
    state.running = false;
    // Carries out a stop that was asked for while the sequence was running, for instance by
    // destroying its own object.
    if (state.handle.done() || state.stopped) {
        state.handle.destroy();
        state.handle = nullptr;
        state.stopped = true;
    }
}

// Stopped entries stay in the list until CollectSequences, so a sequence may stop others while
// ResumeSequences is walking it.
void Runtime::StopSequences(Component* owner) {
    for (auto& s : sequences)
        if (s->owner == owner && !s->stopped) {
            s->stopped = true;
            if (!s->running && s->handle) {
                s->handle.destroy();
                s->handle = nullptr;
            }
        }
}

void Runtime::StopSequence(uint64_t id) {
    for (auto& s : sequences)
        if (s->id == id && !s->stopped) {
            s->stopped = true;
            if (!s->running && s->handle) {
                s->handle.destroy();
                s->handle = nullptr;
            }
        }
}

void Runtime::ResumeSequences() {
    // Sequences started during this loop have already run their first stretch and are left for the
    // next frame.
    const size_t count = sequences.size();
    for (size_t i = 0; i < count; ++i) {
        SequenceState& s = *sequences[i];
        if (s.stopped || !s.handle) continue;
        const auto& p = s.handle.promise();
        // A wait never ends in the frame it began: one of 0 seconds begun in frame 10 is ready in
        // frame 11.
        if (frame <= p.waitFrame) continue;
        bool ready = false;
        switch (p.wait) {
        case WaitKind::None:
        case WaitKind::Frame: ready = true; break;
        case WaitKind::ScaledSeconds: ready = scaledTime + kTimeEpsilon >= p.until; break;
        case WaitKind::RealSeconds: ready = realTime + kTimeEpsilon >= p.until; break;
        }
        if (ready) Resume(s);
    }
    CollectSequences();
}

void Runtime::CollectSequences() {
    // Kept in order; the finished ones' storage goes to the spares for the next start.
    size_t kept = 0;
    // For A, stopped B, C: A stays in slot 0, B goes to the spares, C moves to slot 1, and the
    // list shrinks to two.
    for (size_t i = 0; i < sequences.size(); ++i) {
        if (sequences[i]->stopped && !sequences[i]->running)
            spareSequences.push_back(std::move(sequences[i]));
        else if (kept++ != i)
            sequences[kept - 1] = std::move(sequences[i]);
    }
    sequences.resize(kept);
}

size_t Runtime::SequenceCount() const {
    size_t n = 0;
    for (const auto& s : sequences)
        if (!s->stopped) ++n;
    return n;
}

// Fixes the deadline on the clock of the wait's kind. With timeScale 0 a scaled wait stands still
// while a real one goes on.
void detail::BeginWait(Sequence::promise_type& promise, WaitKind kind, double seconds) {
    Runtime& rt = Runtime::Current();
    promise.wait = kind;
    promise.waitFrame = rt.frame;
    promise.until = (kind == WaitKind::RealSeconds ? rt.realTime : rt.scaledTime) + seconds;
}

namespace {
// Coroutine frames are recycled by size class, so starting a sequence in steady play allocates
// nothing once a frame of its size has been used before. The runtime is single-threaded; the
// pool is never destroyed, since frames may be freed while statics are torn down.
constexpr size_t kFrameGrain = 64;
constexpr size_t kFrameClasses = 64;  // frames up to 4 KiB are recycled
struct FramePool {
    std::array<std::vector<void*>, kFrameClasses> free;
};
FramePool& Frames() {
    static FramePool* pool = new FramePool;
    return *pool;
}
} // namespace

void* Sequence::promise_type::operator new(std::size_t size) {
    // Rounds up, so a block fits every frame of its class: 100 bytes give class 2 and a block of
    // 128. The largest recycled class is 63, or 4032 bytes.
    const size_t sizeClass = (size + kFrameGrain - 1) / kFrameGrain;
    if (sizeClass >= kFrameClasses) return ::operator new(size);
    auto& list = Frames().free[sizeClass];
    if (list.empty()) return ::operator new(sizeClass * kFrameGrain);
    void* frame = list.back();
    list.pop_back();
    return frame;
}

void Sequence::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    const size_t sizeClass = (size + kFrameGrain - 1) / kFrameGrain;
    if (sizeClass < kFrameClasses) {
        // Growing the list can throw, which must not leave a noexcept function; the block is then
        // simply freed. Both paths of operator new use the global one, so the global delete suits
        // either.
        try {
            Frames().free[sizeClass].push_back(frame);
            return;
        } catch (...) {
        }
    }
    ::operator delete(frame);
}

void Sequence::promise_type::unhandled_exception() {
    failed = true;
    try {
        // Rethrown only to learn its type. It ends here, so a failing sequence doesn't break off
        // the frame or the other sequences.
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("A sequence stopped on an exception: ") + e.what());
    } catch (...) {
        Log::Error("A sequence stopped on an unknown exception");
    }
}

// ---- scenes ----

int Runtime::RegisterScene(const std::string& name, SceneBuilder builder, ScenePreparer prepare) {
    sceneEntries.push_back({name, std::move(builder), std::move(prepare)});
    return static_cast<int>(sceneEntries.size()) - 1;
}

// Only queues the load; work begins when AdvanceLoads reaches it. The operation is shared, so the
// caller can still set minimumSeconds after this returns. The first scene registered under the
// name is taken.
std::shared_ptr<AsyncOperation> Runtime::LoadAsync(const std::string& name) {
    for (size_t i = 0; i < sceneEntries.size(); ++i) {
        if (sceneEntries[i].name != name) continue;
        auto load = std::make_unique<PendingLoad>();
        load->buildIndex = static_cast<int>(i);
        load->operation = std::make_shared<AsyncOperation>();
        auto op = load->operation;
        loads.push_back(std::move(load));
        return op;
    }
    Log::Error("Scene '" + name + "' couldn't be loaded because it is not one of the game's scenes");
    return nullptr;
}

void Runtime::LoadNow(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(sceneEntries.size())) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded: there is none");
        return;
    }
    ReplaceScenes(buildIndex);
}

void Runtime::AdvanceLoads() {
    if (loads.empty()) return;
    PendingLoad& load = *loads.front();
    if (!load.planned) {
        // Planned when its turn comes, so it sees what the loads before it did.
        load.planned = true;
        load.startedAt = realTime;
        const ScenePreparer& prepare = sceneEntries[static_cast<size_t>(load.buildIndex)].prepare;
        if (prepare) prepare(load.plan);
    }
    ++load.frames;
    const size_t total = load.plan.steps.size();
    const int frames = std::max(1, loadPacing.frames);
    const bool byTime = loadPacing.frameBudgetSeconds > 0;
    // The scene is built in a frame of its own, after the one that finished the work.
    const bool held = byTime && realTime + kTimeEpsilon < load.startedAt + load.operation->minimumSeconds;
    // With 4 frames and 8 steps by count, frames 1 to 4 run two steps each and frame 5 swaps the
    // scene.
    if (load.done == total && load.frames > frames && !held) {
        // Taken off the queue first, because the scene's builder and its handlers may queue loads
        // of their own.
        std::unique_ptr<PendingLoad> finished = std::move(loads.front());
        loads.erase(loads.begin());
        ReplaceScenes(finished->buildIndex);
        Log::Info("Scene '" + activeScene.name + "' is loaded: " + std::to_string(total) + " steps over " +
                  std::to_string(finished->frames) + " frames");
        finished->operation->progress = 1;
        finished->operation->isDone = true;
        return;
    }
    RunLoadSteps(load);
    // Without steps the progress follows the frames: 0.225, 0.45, 0.675 and 0.9 over four.
    const float share = total > 0 ? static_cast<float>(load.done) / static_cast<float>(total)
                                  : static_cast<float>(std::min(load.frames, frames)) / static_cast<float>(frames);
    load.operation->progress = 0.9f * share;
}

void Runtime::RunLoadSteps(PendingLoad& load) {
    auto& steps = load.plan.steps;
    if (load.done >= steps.size()) return;
    if (loadPacing.frameBudgetSeconds > 0) {
        // At least what the rest of the last frame took: where drawing is slow, the load still
        // gets half of the time instead of a sliver of it.
        const double others = std::max(0.0, realFrameTime - load.lastWorkSeconds);
        // If the last frame took 0.050 s, 0.020 of it in steps, the budget is 0.030, provided it
        // lies between the two bounds. The upper bound is never below the lower one, as std::clamp
        // requires.
        const double budget = std::clamp(others, loadPacing.frameBudgetSeconds,
                                         std::max(loadPacing.frameBudgetSeconds, Time::maximumDeltaTime));
        using Clock = std::chrono::steady_clock;
        const auto begin = Clock::now();
        const auto end = begin + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(budget));
        do {
            // `done` advances before the step is called, so a step that throws isn't run again.
            steps[load.done++]();
        } while (load.done < steps.size() && Clock::now() < end);
        load.lastWorkSeconds = std::chrono::duration<double>(Clock::now() - begin).count();
    } else {
        // Each frame's share, rounded up: the last of the frames finishes the work.
        const size_t frames = static_cast<size_t>(std::max(1, loadPacing.frames));
        const size_t frame = std::min(static_cast<size_t>(load.frames), frames);
        // Ten steps over 4 frames give targets of 3, 5, 8 and 10.
        const size_t target = (steps.size() * frame + frames - 1) / frames;
        while (load.done < target) steps[load.done++]();
    }
}

void Runtime::ReplaceScenes(int buildIndex) {
    for (GameObject* root : Roots()) {
        if (root->sceneHandle == kPersistentScene) continue;
        // Torn down at once so the old hooks finish before the new scene is built; the memory
        // stays until ReleaseDestroyed.
        MarkDead(root);
        TearDown(root);
    }
    Scene scene;
    scene.handle = nextSceneHandle++;
    scene.name = sceneEntries[static_cast<size_t>(buildIndex)].name;
    scene.buildIndex = buildIndex;
    // Set before the builder runs, since CreateObject stamps new roots with this handle.
    activeScene = scene;
    {
        // Unless an outer scope is open, the objects are born when this block ends, so the
        // handlers below see them awake but not yet started.
        BuildScope scope;
        if (sceneEntries[static_cast<size_t>(buildIndex)].builder) sceneEntries[static_cast<size_t>(buildIndex)].builder(scene);
    }
    std::vector<Subscriber> snapshot = sceneLoaded;
    for (const Subscriber& s : snapshot) {
        // A handler removed by an earlier one is skipped, and one added during the loop waits for
        // the next load.
        bool stillSubscribed = std::any_of(sceneLoaded.begin(), sceneLoaded.end(),
                                           [&](const Subscriber& x) { return x.token == s.token; });
        if (stillSubscribed) s.handler(scene, LoadSceneMode::Single);
    }
}

// ---- build scope and shorthands ----

BuildScope::BuildScope() { ++Runtime::Current().buildDepth; }

BuildScope::~BuildScope() {
    Runtime& rt = Runtime::Current();
    if (--rt.buildDepth > 0) return;
    std::vector<GameObject*> born;
    // Emptied before the births, so an Awake that opens a scope of its own collects only its own
    // objects.
    born.swap(rt.heldBack);
    for (GameObject* o : born)
        if (o->IsAlive()) rt.Birth(o);
}

GameObject* CreateObject(std::string name, GameObject* parent, bool active) {
    return Runtime::Current().CreateObject(std::move(name), parent, active);
}
void Destroy(GameObject* object) { Runtime::Current().Destroy(object); }
void DontDestroyOnLoad(GameObject* object) { Runtime::Current().DontDestroyOnLoad(object); }

} // namespace engine

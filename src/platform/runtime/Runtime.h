#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/SceneManager.h"
#include "platform/runtime/Sequence.h"

namespace engine {

// The engine stand-in: owns every object, runs the frame and the scenes. One exists at a time
// (tests make a fresh one per case); the static facades (Time, SceneManager) reach it.
//
// Frame order: scene loads advance; platform events and input (eventPump); Start of components
// that have not started; Update of active components; sequences resumed; deferred destruction;
// render.
class Runtime {
public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& Current();
    static bool Exists();

    std::function<void()> eventPump;
    std::function<void()> render;
    // How asynchronous loads spread their steps over frames (by count unless a budget is set).
    LoadPacing loadPacing;

    // Loads build index 0, then the first frame may run.
    void Boot();
    void Tick(double rawDeltaSeconds);

    void ApplicationPause(bool paused);
    // Quit notifications to every live component, then every object is torn down.
    void ApplicationQuit();
    bool HasQuit() const { return quit; }

    // Outside a BuildScope the object is born at once (empty, so nothing runs yet).
    GameObject* CreateObject(std::string name, GameObject* parent = nullptr, bool active = true);
    void Destroy(GameObject* object);
    void DontDestroyOnLoad(GameObject* object);

    template <class T>
    T* FindObjectOfType() const {
        for (const auto& o : objects)
            if (o->IsAlive() && o->activeInHierarchy())
                if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    // Every component of type T on an active object, in creation order.
    template <class T>
    std::vector<T*> FindObjectsOfType() const {
        std::vector<T*> found;
        for (const auto& o : objects)
            if (o->IsAlive() && o->activeInHierarchy())
                for (const auto& c : o->Components())
                    if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
        return found;
    }
    // Called once per frame in the platform-event phase, before eventPump; for services that
    // answer on the main thread. The id removes it again.
    int AddFrameHook(std::function<void()> hook);
    void RemoveFrameHook(int id);

    // Live root objects in creation order.
    std::vector<GameObject*> Roots() const;
    GameObject* FindObject(const std::string& name, bool includeInactive = false) const;

    size_t ObjectCount() const { return objects.size(); }
    size_t SequenceCount() const;

private:
    friend class BuildScope;
    friend class Component;
    friend class GameObject;
    friend class Transform;
    friend class Time;
    friend class SceneManager;
    friend void detail::BeginWait(Sequence::promise_type&, WaitKind, double);

    struct SequenceState;
    struct PendingLoad;
    struct SceneEntry {
        std::string name;
        SceneBuilder builder;
        ScenePreparer prepare;
    };

    // lifecycle
    void Birth(GameObject* object);
    void OnComponentAttached(GameObject* object, Component* component);
    void ActivationChanged(GameObject* object, bool nowActive);
    void EnableComponent(Component* c);
    void DisableComponent(Component* c);
    void MarkDead(GameObject* object);
    void TearDown(GameObject* object);
    void RunStarts();
    void RunUpdates();
    void ReleaseDestroyed();

    // sequences
    SequenceHandle StartSequence(Component* owner, Sequence sequence);
    void StopSequences(Component* owner);
    void StopSequence(uint64_t id);
    void Resume(SequenceState& state);
    void ResumeSequences();
    void CollectSequences();

    // scenes
    int RegisterScene(const std::string& name, SceneBuilder builder, ScenePreparer prepare);
    std::shared_ptr<AsyncOperation> LoadAsync(const std::string& name);
    void LoadNow(int buildIndex);
    void AdvanceLoads();
    void RunLoadSteps(PendingLoad& load);
    void ReplaceScenes(int buildIndex);

    struct FrameHook {
        int id;
        std::shared_ptr<std::function<void()>> call;
    };
    std::vector<FrameHook> frameHooks;
    int nextHookId = 1;

    std::vector<std::unique_ptr<GameObject>> objects;
    std::vector<Component*> components;        // born components, in the order they were made
    std::vector<Component*> pendingStarts;
    std::vector<Component*> startBatch, startWaiting;  // RunStarts' working lists
    std::vector<Transform*> activationStack;           // ActivationChanged's children, nested calls stacked
    std::vector<GameObject*> destroyQueue;     // Destroy() called; torn down at end of frame
    std::vector<GameObject*> heldBack;         // made inside a BuildScope
    int buildDepth = 0;
    std::vector<std::unique_ptr<SequenceState>> sequences;
    std::vector<std::unique_ptr<SequenceState>> spareSequences;  // finished ones' storage, reused
    uint64_t nextSequenceId = 1;

    std::vector<SceneEntry> sceneEntries;
    std::vector<std::unique_ptr<PendingLoad>> loads;
    Scene activeScene;
    int nextSceneHandle = 1;
    struct Subscriber {
        int token;
        SceneLoadedHandler handler;
    };
    std::vector<Subscriber> sceneLoaded;
    int nextToken = 1;

    // time
    float timeScale = 1;
    double deltaTime = 0, unscaledDeltaTime = 0;
    double realFrameTime = 0;  // before the cap
    double scaledTime = 0, realTime = 0;
    uint64_t frame = 0;
    bool zeroNextDelta = false;
    bool quit = false;
};

// Objects made while a BuildScope lives are held back and born together when the outermost
// scope ends: every component has its fields set before its Awake runs, as a scene or a
// template instantiated in one piece.
class BuildScope {
public:
    BuildScope();
    ~BuildScope();
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;
};

// Shorthands used by game code, as the engine's own statics were.
GameObject* CreateObject(std::string name, GameObject* parent = nullptr, bool active = true);
void Destroy(GameObject* object);
void DontDestroyOnLoad(GameObject* object);

} // namespace engine

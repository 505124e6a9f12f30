#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct Scene {
    int handle = -1;
    std::string name;
    int buildIndex = -1;
    bool IsValid() const { return handle >= 0; }
    bool operator==(const Scene& o) const { return handle == o.handle; }
};

enum class LoadSceneMode { Single };

// An asynchronous scene load: progress climbs to 0.9 as the scene's load steps are done, then
// the scene replaces every loaded scene and the operation is done (progress 1).
struct AsyncOperation {
    float progress = 0;
    bool isDone = false;
    // Real seconds from the start of the load before the scene may replace the others, when
    // loads are paced by time (someone sees the screen that waits); a headless run keeps to
    // its frames.
    double minimumSeconds = 0;
};

// The work a scene's load does before the scene is built, in steps run in order over frames;
// the load's progress is the share of them done.
class SceneLoadPlan {
public:
    void Add(std::function<void()> step) { steps.push_back(std::move(step)); }
    size_t Count() const { return steps.size(); }

private:
    friend class Runtime;
    std::vector<std::function<void()>> steps;
};

// How an asynchronous load spreads its steps over frames.
struct LoadPacing {
    // A load takes at least this many frames. Without a budget the steps are shared out evenly
    // over exactly these frames, so a headless run loads in the same frames on any machine.
    int frames = 4;
    // Above 0, each frame runs steps until this much wall time is spent, or as much as the rest
    // of the last frame took when that is more (one step at least), so the screen keeps drawing
    // and the load lasts about as long as its work.
    double frameBudgetSeconds = 0;
    // Where someone watches (the window, the page): a share of a 60 Hz frame, the rest draws
    // the loading screen.
    static LoadPacing OnScreen() { return {1, 0.010}; }
};

using SceneBuilder = std::function<void(const Scene&)>;
// Asked for the scene's load steps when an asynchronous load of it begins.
using ScenePreparer = std::function<void(SceneLoadPlan&)>;
using SceneLoadedHandler = std::function<void(const Scene&, LoadSceneMode)>;

class SceneManager {
public:
    // Build indices follow the order of registration. A synchronous load builds at once and
    // does not run `prepare`: the builder must cope with its work not done.
    static int Register(const std::string& name, SceneBuilder builder, ScenePreparer prepare = {});
    // Null, with an error logged, when no scene has that name.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    static void LoadScene(int buildIndex);  // synchronous
    static Scene GetActiveScene();
    static int SceneCountInBuildSettings();
    // The token identifies this subscription alone; 0 is never a token.
    static int SubscribeSceneLoaded(SceneLoadedHandler handler);
    static void UnsubscribeSceneLoaded(int token);
};

} // namespace engine

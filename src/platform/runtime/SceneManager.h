#pragma once
#include <functional>
#include <memory>
#include <string>

namespace engine {

struct Scene {
    int handle = -1;
    std::string name;
    int buildIndex = -1;
    bool IsValid() const { return handle >= 0; }
    bool operator==(const Scene& o) const { return handle == o.handle; }
};

enum class LoadSceneMode { Single };

// An asynchronous scene load: progress climbs to 0.9 over a few frames, then the scene
// replaces every loaded scene and the operation is done (progress 1).
struct AsyncOperation {
    float progress = 0;
    bool isDone = false;
};

using SceneBuilder = std::function<void(const Scene&)>;
using SceneLoadedHandler = std::function<void(const Scene&, LoadSceneMode)>;

class SceneManager {
public:
    // Build indices follow the order of registration.
    static int Register(const std::string& name, SceneBuilder builder);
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

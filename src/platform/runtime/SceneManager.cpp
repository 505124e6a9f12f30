/*
 * Forwards static calls to the one current Runtime, which holds the scene list, the load queue and
 * the subscribers, so a Runtime must exist before they are used.
 */
#include "platform/runtime/SceneManager.h"

#include <algorithm>

#include "platform/runtime/Runtime.h"

namespace engine {

int SceneManager::Register(const std::string& name, SceneBuilder builder, ScenePreparer prepare) {
    return Runtime::Current().RegisterScene(name, std::move(builder), std::move(prepare));
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    return Runtime::Current().LoadAsync(name);
}

void SceneManager::LoadScene(int buildIndex) { Runtime::Current().LoadNow(buildIndex); }

Scene SceneManager::GetActiveScene() { return Runtime::Current().activeScene; }

int SceneManager::SceneCountInBuildSettings() { return static_cast<int>(Runtime::Current().sceneEntries.size()); }

int SceneManager::SubscribeSceneLoaded(SceneLoadedHandler handler) {
    Runtime& rt = Runtime::Current();
    int token = rt.nextToken++;
    // Joins the end of the list, so handlers are called in the order they subscribed.
    rt.sceneLoaded.push_back({token, std::move(handler)});
    return token;
}

void SceneManager::UnsubscribeSceneLoaded(int token) {
    // Tokens start at 1, so 0 can stand for no subscription. A handler may unsubscribe during a
    // load, because ReplaceScenes walks a copy.
    if (token == 0) return;
    auto& subs = Runtime::Current().sceneLoaded;
    subs.erase(std::remove_if(subs.begin(), subs.end(), [token](const auto& s) { return s.token == token; }), subs.end());
}

} // namespace engine

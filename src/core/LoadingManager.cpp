/*
 * Runs a scene load and the tips beside it as two coroutines that LoadNextScene starts together.
 * One polls the load once a frame and writes its percentage until the load is done; the other has
 * no end of its own and changes tips on scaled time. Awake keeps a single instance, and OnEnable
 * can start the load from the settings.
 */
#include "core/LoadingManager.h"

#include <cmath>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneManager.h"
#include "platform/runtime/Time.h"
#include "platform/text/Localization.h"
#include "platform/ui/Text.h"

void LoadingManager::Awake() {
    if (instance) {
        engine::Destroy(gameObject);
        return;
    }
    instance = this;
}

void LoadingManager::OnEnable() {
    // The IsAlive test keeps a copy that Awake has just destroyed from starting a second load.
    if (!IsAlive() || !loadOnEnable) return;
    LoadNextScene(settings->nextSceneName);
}

void LoadingManager::LoadNextScene(const std::string& sceneName) {
    StartCoroutine(LoadSceneSequence(sceneName));
    StartCoroutine(DescriptionSequence());
}

std::string LoadingManager::GetLocalizedText(const std::string& localizationKey) {
    return engine::Localization::GetLocalizedString("UI Text", localizationKey);
}

int LoadingManager::ProgressPercent(float progress) {
    // A progress of 0.9 already shows 100; 0.3 gives 33.3, shown as 33.
    float v = progress / 0.9f;
    if (v < 0) v = 0;
    if (v > 1) v = 1;
    v = v * 100.0f;
    return static_cast<int>(std::nearbyint(v));  // the default rounding mode: half to even
}

// Takes the name by value: the coroutine outlives the call, and a reference could dangle after the
// first wait.
engine::Sequence LoadingManager::LoadSceneSequence(std::string sceneName) {
    auto operation = engine::SceneManager::LoadSceneAsync(sceneName);
    const std::string caption = GetLocalizedText("KEY_LOADING");
    if (!operation) co_return;  // not a scene of the game: already logged
    operation->minimumSeconds = settings->minimumSeconds;
    while (!operation->isDone) {
        if (loadingProgressText)
            loadingProgressText->text = caption + " " + std::to_string(ProgressPercent(operation->progress)) + "%";
        co_await engine::NextFrame{};
    }
}

engine::Sequence LoadingManager::DescriptionSequence() {
    float remaining = settings->descriptionDuration;
    ShowRandomDescription();
    // Both branches wait a frame, so even a duration of 0 cannot spin here without yielding.
    for (;;) {
        if (remaining > 0) {
            remaining -= engine::Time::deltaTime();
            co_await engine::NextFrame{};
        } else {
            remaining = settings->descriptionDuration;
            co_await engine::NextFrame{};
            ShowRandomDescription();
        }
    }
}

void LoadingManager::ShowRandomDescription() {
    // No tips at all shows none rather than reading outside the list.
    const std::vector<std::string>& descriptionsLocalizationKey = settings->descriptionsLocalizationKey;
    if (descriptionsLocalizationKey.empty()) return;
    const int index = engine::Random::Range(0, static_cast<int>(descriptionsLocalizationKey.size()));
    if (loadingDescriptionText)
        loadingDescriptionText->text = GetLocalizedText(descriptionsLocalizationKey[static_cast<size_t>(index)]);
}

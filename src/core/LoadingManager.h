#pragma once
#include <string>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

namespace engine::ui {
class Text;
}

// The loading screen: the load's progress (the share of its work done) in percent under a
// localised caption, and a tip drawn at random that changes after a set time.
class LoadingManager : public engine::Component {
public:
    static inline engine::Ref<LoadingManager> instance;

    engine::ui::Text* loadingProgressText = nullptr;
    engine::ui::Text* loadingDescriptionText = nullptr;
    std::string nextSceneName;
    float descriptionDuration = 0;
    // Real seconds the screen stays up at least, where someone sees it (see AsyncOperation).
    float minimumSeconds = 0;
    std::vector<std::string> descriptionsLocalizationKey;
    bool loadOnEnable = false;

    void LoadNextScene(const std::string& sceneName);
    static std::string GetLocalizedText(const std::string& localizationKey);
    // The percentage shown for a load progress p: p / 0.9 clamped to [0, 1], times 100,
    // rounded half to even.
    static int ProgressPercent(float progress);

    void Awake() override;
    void OnEnable() override;

private:
    engine::Sequence LoadSceneSequence(std::string sceneName);
    engine::Sequence DescriptionSequence();
    void ShowRandomDescription();
};

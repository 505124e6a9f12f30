#pragma once
#include <string>
#include <vector>

#include "core/SettingsTable.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

namespace engine::ui {
class Text;
}

// The loading screen's designer settings (the "loadingScreen" object of content/game.json).
struct LoadingScreenSettings {
    float descriptionDuration = 2.5f;  // seconds of scaled time a tip stays
    // Real seconds the screen stays up at least when someone sees it (the window, the page),
    // however fast the load; headless runs load in their fixed frames.
    float minimumSeconds = 0;
    std::vector<std::string> descriptionsLocalizationKey{"KEY_TIP_1"};
    std::string nextSceneName = "MainMenu";

    // Held much longer, the screen would look like a game that hangs.
    static constexpr float kMaxMinimumSeconds = 10;

    static constexpr auto Fields() {
        using namespace settings;
        using S = LoadingScreenSettings;
        // A tip is drawn from the keys every time the last one has stayed its time.
        return Table(Key("descriptionDuration", &S::descriptionDuration).Optional().AtLeast(0),
                     Key("minimumSeconds", &S::minimumSeconds).Optional().Between(0, kMaxMinimumSeconds),
                     Key("descriptionsLocalizationKey", &S::descriptionsLocalizationKey).Optional().Count(1, 100).NonEmpty(),
                     Key("nextSceneName", &S::nextSceneName).Optional().NonEmpty());
    }
};

// The loading screen: the load's progress (the share of its work done) in percent under a
// localised caption, and a tip drawn at random that changes after a set time.
class LoadingManager : public engine::Component {
public:
    static inline engine::Ref<LoadingManager> instance;

    engine::ui::Text* loadingProgressText = nullptr;
    engine::ui::Text* loadingDescriptionText = nullptr;
    const LoadingScreenSettings* settings = settings::Defaults<LoadingScreenSettings>();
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

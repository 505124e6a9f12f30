#pragma once
#include <string>
#include <vector>

#include "core/SettingsTable.h"
#include "platform/runtime/Component.h"

namespace engine::ui {
class Button;
class Text;
}

// The keys of the revive offer's descriptions in "UI Text"; one is drawn each time it is shown.
struct RewardedPanelSettings {
    std::vector<std::string> reviveDescriptionsLocalizationKey{"REVIVE_DESCRIPTION_1"};
};

// The revive offer: shows its revive button and a description drawn at random from the
// localised texts each time it is shown.
class RewardedPanel : public engine::Component {
public:
    engine::ui::Text* descriptionText = nullptr;
    std::vector<std::string> reviveDescriptions;  // plain texts beside the keys; unread
    const RewardedPanelSettings* settings = settings::Defaults<RewardedPanelSettings>();
    engine::ui::Button* reviveButton = nullptr;

    void OnEnable() override;

private:
    void UpdateButton();
    void RandomizeDescription();
    static std::string GetLocalizedText(const std::string& localizationKey);
};

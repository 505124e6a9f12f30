/*
 * Prepares the revive offer whenever it is enabled: the revive button is made active, then a
 * random localisation key from the settings is turned into the description through LoadingManager.
 */
#include "ui/RewardedPanel.h"

#include "core/LoadingManager.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Random.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

void RewardedPanel::OnEnable() {
    UpdateButton();
    RandomizeDescription();
}

void RewardedPanel::UpdateButton() {
    // Active again at each showing, whatever hid it before.
    if (reviveButton) reviveButton->gameObject->SetActive(true);
}

void RewardedPanel::RandomizeDescription() {
    const std::vector<std::string>& reviveDescriptionsLocalizationKey = settings->reviveDescriptionsLocalizationKey;
    // An empty list has no index to draw, so the method leaves before the random call.
    if (reviveDescriptionsLocalizationKey.empty()) {
        engine::Log::Error("RewardedPanel: no revive description keys are set; the description stays empty");
        return;
    }
    const int n = static_cast<int>(reviveDescriptionsLocalizationKey.size());
    // The draw relies on n being excluded: with the single default key n is 1 and the index must
    // be 0.
    const int index = engine::Random::Source().Range(0, n);
    if (descriptionText) descriptionText->text = GetLocalizedText(reviveDescriptionsLocalizationKey[static_cast<size_t>(index)]);
}

std::string RewardedPanel::GetLocalizedText(const std::string& localizationKey) {
    return LoadingManager::GetLocalizedText(localizationKey);
}

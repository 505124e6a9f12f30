/*
 * Keeps one upgrade button's look in step with its state and selection. The state and the selected
 * flag together choose the background sprite, and the flag alone sets the scale, so each setter
 * stores its value and then redraws. A request to show the button goes through the canvas manager
 * to the upgrade panel, which calls back to change the selection.
 */
#include "ui/UpgradeButton.h"

#include <string>

#include "platform/runtime/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progression/UpgradeData.h"
#include "ui/CanvasManager.h"
#include "ui/UpgradePanel.h"

void UpgradeButton::Awake() { InitProperties(); }

void UpgradeButton::InitProperties() {
    // Fetched before the state is set, because SetSelectedSprite returns without drawing while
    // image is null.
    image = gameObject->GetComponent<engine::ui::Image>();
    if (isFirstButton) {
        SetButtonState(UpgradeButtonState::Available);
        return;
    }
    SetButtonState(UpgradeButtonState::Locked);
    isSelected = false;
    SetSelectedSprite();
    SetSelectedAnimation();
}

void UpgradeButton::UpdatePanelInfo() {
    UpgradePanel* panel = CanvasManager::instance ? CanvasManager::instance->GetUpgradePanelComponent() : nullptr;
    if (!panel) return;
    panel->UpdatePanelInfo(this);
    // Showing a button selects it but leaves the former one selected; this second call clears the
    // other buttons in the panel's trees.
    panel->SetUpgradeButtonsSelectionState(this);
}

void UpgradeButton::SetUpgradeData(const UpgradeData* data) {
    upgradeData = data;
    // With a null record the pointer is cleared, but the icon and price stay as they were.
    if (!data) return;
    if (buttonImage) buttonImage->sprite = data->upgradeIcon;
    if (priceText) priceText->text = std::to_string(data->upgradePrice);
}

void UpgradeButton::SetButtonState(UpgradeButtonState state) {
    buttonState = state;
    if (priceContainer) {
        if (state == UpgradeButtonState::Locked || state == UpgradeButtonState::Available) priceContainer->SetActive(true);
        else if (state == UpgradeButtonState::Acquired) priceContainer->SetActive(false);
    }
    SetSelectedSprite();
}

void UpgradeButton::SetButtonSelectionState(bool selected) {
    isSelected = selected;
    SetSelectedSprite();
    SetSelectedAnimation();
}

void UpgradeButton::SetSelectedSprite() {
    if (!image) return;
    switch (buttonState) {
    case UpgradeButtonState::Locked: image->sprite = isSelected ? lockedSelectedSprite : lockedSprite; break;
    case UpgradeButtonState::Available: image->sprite = isSelected ? availableSelectedSprite : availableSprite; break;
    case UpgradeButtonState::Acquired: image->sprite = isSelected ? acquiredSelectedSprite : acquiredSprite; break;
    default: break;
    }
}

void UpgradeButton::SetSelectedAnimation() {
    const float s = isSelected ? 1.15f : 1.0f;
    transform().localScale = {s, s, 0};
}

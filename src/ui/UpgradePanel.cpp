/*
 * Fills the upgrade screen from the chosen button's record and carries out the purchase. Opening
 * the screen selects the first button if the first tree has initiated; before that, a subscription
 * made in Awake does it when the tree raises its signal. Later choices come in through
 * UpdatePanelInfo, and the button it stores is the one that the gold check, the purchase and the
 * deselection on closing work on. A purchase changes the button, the gold and the tree in turn,
 * then hides the buying controls.
 */
#include "ui/UpgradePanel.h"

#include <cstdio>

#include "platform/runtime/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/StandaloneInputModule.h"
#include "platform/ui/Text.h"
#include "progression/ResourcesManager.h"
#include "progression/UpgradeData.h"
#include "ui/UpgradeButton.h"
#include "ui/UpgradeTree.h"

namespace {
// Without a resources manager the gold counts as 0, so an upgrade with a price above 0 can't be
// bought.
int CurrentGold() { return ResourcesManager::instance ? ResourcesManager::instance->GetCurrentGold() : 0; }

// A float's plain text: up to seven significant digits, no trailing zeros.
std::string FloatText(float v) {
    char buffer[32];
    // Adding 0.0f turns negative zero into plain zero; with the sign that UpgradeValueText puts in
    // front, -0.0f would otherwise read "+-0".
    std::snprintf(buffer, sizeof buffer, "%.7g", static_cast<double>(v + 0.0f));
    return buffer;
}
} // namespace

std::string UpgradePanel::UpgradeValueText(float a, bool isMultiplicative) {
    const std::string s = FloatText(isMultiplicative ? a * 100.0f : a);
    // Only the plus is added here, as the number's text brings its own minus: -0.1 as a multiplier
    // gives "-10%", and 0 gives "+0%".
    const std::string sign = a >= 0 ? "+" : "";
    return sign + s + (isMultiplicative ? "%" : "");
}

void UpgradePanel::Awake() {
    if (firstUpgradeTree)
        subscription = firstUpgradeTree->UpgradeTreeAlreadyInitialized.Subscribe([this] { UpdatePanel(); });
}

void UpgradePanel::OnEnable() {
    EnableDeselectOnBackgroundClick(false);
    if (firstUpgradeTree && firstUpgradeTree->HasInitiated()) {
        currentUpgradeButton = firstUpgradeButton;
        UpdatePanelInfo(firstUpgradeButton);
    }
}

void UpgradePanel::OnDisable() {
    EnableDeselectOnBackgroundClick(true);
    // Later openings rely on HasInitiated; the subscription is not renewed.
    if (firstUpgradeTree && subscription != 0) firstUpgradeTree->UpgradeTreeAlreadyInitialized.Unsubscribe(subscription);
    // Subscription ids start at 1, so 0 means that there is nothing to remove.
    subscription = 0;
    DeselectButton();
}

void UpgradePanel::UpdatePanel() {
    currentUpgradeButton = firstUpgradeButton;
    UpdatePanelInfo(firstUpgradeButton);
}

void UpgradePanel::SetFirstUpgradeButton() { currentUpgradeButton = firstUpgradeButton; }

void UpgradePanel::UpdatePanelInfo(UpgradeButton* b) {
    if (!b) return;
    // Stored before the price is judged, because HasEnoughGold reads the current button, not b.
    currentUpgradeButton = b;
    b->SetButtonSelectionState(true);
    const UpgradeData* data = b->GetUpgradeData();
    if (!data) return;
    if (upgradeNameText) upgradeNameText->text = data->GetLocalizedName() + " " + std::to_string(data->upgradeNumber);
    if (upgradeDescriptionText) upgradeDescriptionText->text = data->GetLocalizedDescription();
    if (upgradeValueDescriptionText) upgradeValueDescriptionText->text = data->GetLocalizedDescriptionValue();
    if (upgradeYourCoinsValueText) upgradeYourCoinsValueText->text = std::to_string(CurrentGold());
    if (upgradeValueText) upgradeValueText->text = UpgradeValueText(data->modifierAmount, data->isMultiplicative);
    if (upgradePriceValueText) upgradePriceValueText->text = std::to_string(data->upgradePrice);
    auto setPriceColor = [this](bool affordable) {
        if (upgradePriceValueText) upgradePriceValueText->color = affordable ? defaultTextColor : negativeTextColor;
    };
    switch (b->GetButtonState()) {
    case UpgradeButtonState::Locked:
        EnableBuyObjects(true);
        EnableBuyUpgradeButton(false);
        // A locked upgrade can't be bought even with enough gold, yet the price colour still tells
        // whether the gold would do.
        setPriceColor(HasEnoughGold());
        break;
    case UpgradeButtonState::Available: {
        EnableBuyObjects(true);
        const bool affordable = HasEnoughGold();
        setPriceColor(affordable);
        EnableBuyUpgradeButton(affordable);
        break;
    }
    case UpgradeButtonState::Acquired: EnableBuyObjects(false); break;
    default: break;
    }
}

void UpgradePanel::BuyUpgrade() {
    UpgradeButton* b = currentUpgradeButton;
    if (!b || !b->IsAlive() || !b->GetUpgradeData()) return;
    // Checked again at the moment of purchase; an acquired button fails here, so a repeated call
    // can't charge twice.
    if (b->GetButtonState() != UpgradeButtonState::Available || !HasEnoughGold()) return;
    const UpgradeData* data = b->GetUpgradeData();
    b->SetButtonState(UpgradeButtonState::Acquired);
    if (ResourcesManager::instance) ResourcesManager::instance->IncreaseGold(-data->upgradePrice);
    // The panel isn't refilled after a purchase, so the gold label is rewritten here.
    if (upgradeYourCoinsValueText) upgradeYourCoinsValueText->text = std::to_string(CurrentGold());
    data->ExecuteUpgrade();
    if (UpgradeTree* tree = b->GetUpgradeTree()) tree->EnableNextButton(b);
    EnableBuyObjects(false);
}

void UpgradePanel::EnableDeselectOnBackgroundClick(bool enable) {
    if (standaloneInputModule) standaloneInputModule->deselectOnBackgroundClick = enable;
}

void UpgradePanel::SetUpgradeButtonsSelectionState(UpgradeButton* selectedButton) {
    for (UpgradeTree* tree : upgradeTrees)
        if (tree) tree->SetUpgradeButtonsSelectionState(selectedButton);
}

// Clears the current button in whichever tree holds it, but keeps currentUpgradeButton set.
void UpgradePanel::DeselectButton() {
    for (UpgradeTree* tree : upgradeTrees)
        if (tree) tree->DeselectButton(currentUpgradeButton);
}

void UpgradePanel::EnableBuyUpgradeButton(bool enabled) {
    if (!buyUpgradeButton) return;
    buyUpgradeButton->interactable = enabled;
    buyUpgradeButton->SetEnabled(enabled);
    if (auto* image = buyUpgradeButton->gameObject->GetComponent<engine::ui::Image>())
        image->sprite = enabled ? buyUpgradeButtonDefaultSprite : buyUpgradeButtonDisabledSprite;
}

void UpgradePanel::EnableBuyObjects(bool enable) {
    if (upgradePriceText) upgradePriceText->gameObject->SetActive(enable);
    if (upgradePriceValueText) upgradePriceValueText->gameObject->SetActive(enable);
    if (buyUpgradeButton) buyUpgradeButton->gameObject->SetActive(enable);
}

bool UpgradePanel::HasEnoughGold() const {
    if (!currentUpgradeButton || !currentUpgradeButton->GetUpgradeData()) return false;
    // Having exactly the price is enough: 50 gold buys an upgrade priced at 50, 49 does not.
    return CurrentGold() >= currentUpgradeButton->GetUpgradeData()->upgradePrice;
}

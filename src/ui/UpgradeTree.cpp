/*
 * Sets up a chain of upgrades in which a purchase opens the next one. The three lists are matched
 * by index: record i belongs to button i, and line i joins buttons i and i + 1. Start hands out
 * the records, sets the lines and only then signals, since the panel's handler reads the first
 * button's record at once. After that the panel drives the tree, through EnableNextButton on a
 * purchase and the selection methods as buttons are chosen or the screen closes.
 */
#include "ui/UpgradeTree.h"

#include <string>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/ui/Image.h"
#include "progression/UpgradeData.h"
#include "ui/UpgradeButton.h"

void UpgradeTree::Start() {
    CheckLists();
    InitButtons();
    InitLines();
    SendSignal();
}

// Designer data with fewer buttons or lines than records: show what fits, say so once.
void UpgradeTree::CheckLists() const {
    const size_t n = upgradesData.size();
    // The test for 0 keeps the unsigned n - 1 from wrapping to a huge number; four upgrades need
    // three lines.
    const size_t linesNeeded = n > 0 ? n - 1 : 0;
    if (upgradeButtons.size() < n || upgradeLines.size() < linesNeeded)
        engine::Log::Error("Upgrade tree '" + gameObject->name + "' has " + std::to_string(n) + " upgrades but " +
                           std::to_string(upgradeButtons.size()) + " buttons and " + std::to_string(upgradeLines.size()) +
                           " lines; only the upgrades that fit are shown.");
}

void UpgradeTree::InitButtons() {
    for (size_t i = 0; i < upgradeButtons.size(); ++i) {
        UpgradeButton* button = upgradeButtons[i];
        if (!button) continue;
        if (i < upgradesData.size()) {
            button->SetUpgradeData(upgradesData[i]);
            button->gameObject->SetActive(true);
        } else {
            button->gameObject->SetActive(false);
        }
    }
}

void UpgradeTree::InitLines() {
    const size_t n = upgradesData.size();
    for (size_t i = 0; i < upgradeLines.size(); ++i) {
        engine::ui::Image* line = upgradeLines[i];
        if (!line) continue;
        if (i + 1 < n) {
            line->gameObject->SetActive(true);
            line->sprite = settings->lockedLineSprite;
        } else {
            line->gameObject->SetActive(false);
        }
    }
}

void UpgradeTree::SendSignal() {
    if (!isFirstUpgradeTree || !UpgradeTreeAlreadyInitialized.HasHandlers()) return;
    UpgradeTreeAlreadyInitialized.Raise();
    hasInitiated = true;
}

void UpgradeTree::EnableNextButton(UpgradeButton* upgradeButton) {
    for (size_t i = 0; i < upgradeButtons.size(); ++i) {
        if (upgradeButtons[i] != upgradeButton) continue;
        // The records, not the buttons, decide which upgrade is the last.
        if (i + 1 >= upgradesData.size()) return;
        if (i + 1 < upgradeButtons.size() && upgradeButtons[i + 1])
            upgradeButtons[i + 1]->SetButtonState(UpgradeButtonState::Available);
        if (i < upgradeLines.size() && upgradeLines[i]) upgradeLines[i]->sprite = settings->availableLineSprite;
        return;
    }
}

UpgradeButton* UpgradeTree::GetPreviousUpgradeButton(UpgradeButton* upgradeButton) const {
    // Starts at 1, as the first button has none before it; that button and one from another tree
    // give nullptr.
    for (size_t i = 1; i < upgradeButtons.size(); ++i)
        if (upgradeButtons[i] == upgradeButton) return upgradeButtons[i - 1];
    return nullptr;
}

void UpgradeTree::SetUpgradeButtonsSelectionState(UpgradeButton* selectedButton) {
    for (UpgradeButton* button : upgradeButtons)
        if (button) button->SetButtonSelectionState(button == selectedButton);
}

void UpgradeTree::DeselectButton(UpgradeButton* selectedButton) {
    for (UpgradeButton* button : upgradeButtons) {
        if (button && button == selectedButton) {
            button->SetButtonSelectionState(false);
            return;
        }
    }
}

/*
 * Declares the screen that links the upgrade trees to the player's gold. Its labels, buttons and
 * trees are raw pointers that start out null, and the code checks them before use and skips the
 * missing ones. The subscription to the first tree lasts from Awake until the screen is first
 * disabled.
 */
#pragma once
#include <string>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"

class UpgradeButton;
class UpgradeTree;

namespace engine {
struct Sprite;
namespace ui {
class Button;
class StandaloneInputModule;
class Text;
}
}

// The upgrade screen: shows the current tree button's upgrade with the player's gold and buys
// it with gold. It never changes the game state.
class UpgradePanel : public engine::Component {
public:
    engine::ui::Text* upgradeNameText = nullptr;
    engine::ui::Text* upgradeDescriptionText = nullptr;
    engine::ui::Text* upgradeValueDescriptionText = nullptr;
    engine::ui::Text* upgradeValueText = nullptr;
    engine::ui::Text* upgradeYourCoinsValueText = nullptr;
    engine::ui::Text* upgradePriceText = nullptr;
    engine::ui::Text* upgradePriceValueText = nullptr;
    engine::ui::Button* buyUpgradeButton = nullptr;
    const engine::Sprite* buyUpgradeButtonDefaultSprite = nullptr;
    const engine::Sprite* buyUpgradeButtonDisabledSprite = nullptr;
    // The price is drawn in this colour when the gold suffices, and in negativeTextColor when it
    // doesn't.
    engine::Color defaultTextColor{1, 1, 1, 1};
    engine::Color negativeTextColor{0.9f, 0.25f, 0.2f, 1};
    UpgradeButton* firstUpgradeButton = nullptr;
    UpgradeButton* currentUpgradeButton = nullptr;
    UpgradeTree* firstUpgradeTree = nullptr;
    // Selecting and deselecting go through these trees, so a button whose tree is not listed keeps
    // its old look when another is chosen.
    std::vector<UpgradeTree*> upgradeTrees;
    engine::ui::StandaloneInputModule* standaloneInputModule = nullptr;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void UpdatePanelInfo(UpgradeButton* upgradeButton);
    void BuyUpgrade();
    void EnableDeselectOnBackgroundClick(bool enable);
    void SetUpgradeButtonsSelectionState(UpgradeButton* selectedButton);
    void DeselectButton();

    // The value caption: "+25%" for 0.25 shown as a percentage, "+2.5" or "-5" otherwise.
    static std::string UpgradeValueText(float modifierAmount, bool isMultiplicative);

private:
    void UpdatePanel();
    void SetFirstUpgradeButton();
    void EnableBuyUpgradeButton(bool enabled);
    void EnableBuyObjects(bool enable);
    bool HasEnoughGold() const;

    // The id that removes the first tree's handler; 0 when none is held.
    int subscription = 0;
};

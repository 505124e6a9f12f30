/*
 * Declares a button that holds a borrowed upgrade record and three pairs of sprites, a plain and a
 * selected one for each state. The tree hands in the record. The panel reads record and state
 * through the getters and writes back through the two state setters.
 */
#pragma once
#include "core/Enums.h"
#include "platform/runtime/Component.h"

struct UpgradeData;
class UpgradeTree;

namespace engine {
class GameObject;
struct Sprite;
namespace ui {
class Image;
class Text;
}
}

// One upgrade of a tree: its icon, price and state look; a tap shows it on the upgrade screen.
class UpgradeButton : public engine::Component {
public:
    UpgradeButtonState buttonState = UpgradeButtonState::Locked;
    UpgradeTree* upgradeTree = nullptr;
    const UpgradeData* upgradeData = nullptr;
    const engine::Sprite* acquiredSprite = nullptr;
    const engine::Sprite* availableSprite = nullptr;
    const engine::Sprite* lockedSprite = nullptr;
    const engine::Sprite* acquiredSelectedSprite = nullptr;
    const engine::Sprite* availableSelectedSprite = nullptr;
    const engine::Sprite* lockedSelectedSprite = nullptr;
    // Shows the upgrade's icon; the state sprites go to image instead.
    engine::ui::Image* buttonImage = nullptr;
    engine::ui::Text* priceText = nullptr;
    engine::GameObject* priceContainer = nullptr;
    // A first button starts Available, the others Locked.
    bool isFirstButton = false;
    bool isSelected = false;
    // Found on the button's own object in Awake; null until then.
    engine::ui::Image* image = nullptr;

    void Awake() override;
    void UpdatePanelInfo();
    void SetUpgradeData(const UpgradeData* data);
    void SetButtonState(UpgradeButtonState state);
    void SetButtonSelectionState(bool selected);
    const UpgradeData* GetUpgradeData() const { return upgradeData; }
    UpgradeTree* GetUpgradeTree() const { return upgradeTree; }
    UpgradeButtonState GetButtonState() const { return buttonState; }

private:
    void InitProperties();
    void SetSelectedSprite();
    void SetSelectedAnimation();
};

/*
 * Holds one gadget offer between the panel's draw and the player's pick. GadgetPanel hands the
 * data in through SetGadgetData, switches the look through SetButtonSelectionState as the
 * selection moves, and reads the data back with GetGadgetData when the pick is confirmed.
 */
#pragma once
#include "platform/runtime/Component.h"

struct GadgetData;
class GadgetPanel;

namespace engine {
struct Sprite;
namespace ui {
class Image;
class Text;
}
}

// One offer of the gadget choice: the gadget's name, description and icon, and its selected look.
class GadgetButton : public engine::Component {
public:
    engine::ui::Image* buttonImage = nullptr;
    engine::ui::Image* iconImage = nullptr;
    engine::ui::Text* titleText = nullptr;
    engine::ui::Text* descriptionText = nullptr;
    const engine::Sprite* buttonDefaultSprite = nullptr;
    const engine::Sprite* buttonSelectedSprite = nullptr;
    bool isFirstButton = false;
    bool isSelected = false;
    // Null when the panel had no gadget for this button; a pick then grants nothing.
    const GadgetData* gadgetData = nullptr;
    GadgetPanel* gadgetPanel = nullptr;

    void OnEnable() override;
    void UpdateButton();
    void SetGadgetData(const GadgetData* data);
    void SetButtonSelectionState(bool selected);
    void SetSelectedSprite();
    void SetSelectedAnimation();
    const GadgetData* GetGadgetData() const { return gadgetData; }

private:
    void InitProperties();
};

#pragma once
#include <vector>

#include "platform/runtime/Component.h"

class GadgetButton;

namespace engine::ui {
class StandaloneInputModule;
}

// The gadget choice: two random gadgets on two buttons, one always selected; the pick grants the
// selected one and closes the panel.
class GadgetPanel : public engine::Component {
public:
    std::vector<GadgetButton*> gadgetButtons;
    GadgetButton* selectedGadgetButton = nullptr;
    engine::ui::StandaloneInputModule* standaloneInputModule = nullptr;

    void OnEnable() override;
    void OnDisable() override;
    void EnableDeselectOnBackgroundClick(bool enable);
    void GetGadgets();
    void SetSelectedButton(GadgetButton* gadgetButton);
    void PickGadget();

private:
    void InitProperties();
};

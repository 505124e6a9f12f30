#include "ui/GadgetPanel.h"

#include "platform/runtime/GameObject.h"
#include "platform/ui/StandaloneInputModule.h"
#include "progression/GadgetData.h"
#include "progression/GadgetManager.h"
#include "ui/CanvasManager.h"
#include "ui/GadgetButton.h"

void GadgetPanel::OnEnable() { InitProperties(); }

void GadgetPanel::OnDisable() { EnableDeselectOnBackgroundClick(true); }

void GadgetPanel::InitProperties() {
    EnableDeselectOnBackgroundClick(false);
    GetGadgets();
    selectedGadgetButton = gadgetButtons.empty() ? nullptr : gadgetButtons.front();
}

void GadgetPanel::EnableDeselectOnBackgroundClick(bool enable) {
    if (standaloneInputModule) standaloneInputModule->deselectOnBackgroundClick = enable;
}

void GadgetPanel::GetGadgets() {
    static const std::vector<const GadgetData*> none;
    const std::vector<const GadgetData*>& options =
        GadgetManager::instance ? GadgetManager::instance->RandomizeGadgetOptions() : none;
    for (size_t i = 0; i < gadgetButtons.size(); ++i) {
        GadgetButton* button = gadgetButtons[i];
        if (!button) continue;
        // A pool with fewer gadgets than buttons: a button with nothing to offer stays hidden.
        const bool hasOffer = i < options.size() && options[i];
        button->SetGadgetData(hasOffer ? options[i] : nullptr);
        button->gameObject->SetActive(hasOffer);
    }
}

void GadgetPanel::SetSelectedButton(GadgetButton* gadgetButton) {
    selectedGadgetButton = gadgetButton;
    for (GadgetButton* button : gadgetButtons)
        if (button) button->SetButtonSelectionState(button == gadgetButton);
}

void GadgetPanel::PickGadget() {
    if (!selectedGadgetButton) return;
    // Grant first, close second: the gadget's first effect step happens in the Gadget state.
    const GadgetData* gadget = selectedGadgetButton->GetGadgetData();
    if (gadget && GadgetManager::instance) GadgetManager::instance->EnableGadget(gadget->gadgetType, gadget);
    // An empty offer still closes, so the run never stays frozen on it.
    if (CanvasManager::instance) CanvasManager::instance->EnableGadgetPanel(false);
}

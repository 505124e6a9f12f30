/*
 * Shows one gadget as a selectable button. SetGadgetData stores the record and refreshes texts and
 * icon from it; SetButtonSelectionState changes sprite and scale together, so both follow
 * isSelected.
 */
#include "ui/GadgetButton.h"

#include "platform/runtime/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progression/GadgetData.h"
#include "ui/GadgetPanel.h"

void GadgetButton::OnEnable() { InitProperties(); }

void GadgetButton::InitProperties() {
    // Each activation hands the panel its first button, replacing an earlier selection.
    if (isFirstButton && gadgetPanel) gadgetPanel->SetSelectedButton(this);
}

void GadgetButton::UpdateButton() {
    // Without a record the previous texts and icon stay.
    if (!gadgetData) return;
    if (titleText) titleText->text = gadgetData->GetLocalizedName();
    if (descriptionText) descriptionText->text = gadgetData->GetLocalizedDescription();
    if (iconImage) iconImage->sprite = gadgetData->icon;
}

void GadgetButton::SetGadgetData(const GadgetData* data) {
    gadgetData = data;
    UpdateButton();
}

void GadgetButton::SetButtonSelectionState(bool selected) {
    isSelected = selected;
    SetSelectedSprite();
    SetSelectedAnimation();
}

void GadgetButton::SetSelectedSprite() {
    if (buttonImage) buttonImage->sprite = isSelected ? buttonSelectedSprite : buttonDefaultSprite;
}

void GadgetButton::SetSelectedAnimation() {
    // Selected is 2.5 percent larger: a width of 200 shows as 205.
    const float s = isSelected ? 1.025f : 1.0f;
    transform().localScale = {s, s, 0};
}

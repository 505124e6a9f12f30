/*
 * Shows a granted gadget in the HUD: SetData stores the record, which marks the slot as taken for
 * GadgetManager, then redraws the slot.
 */
#include "progression/GadgetSlot.h"

#include "platform/runtime/GameObject.h"
#include "platform/ui/Image.h"
#include "progression/GadgetData.h"

void GadgetSlot::SetData(const GadgetData* data) {
    gadgetData = data;
    UpdateSlot();
}

void GadgetSlot::UpdateSlot() {
    if (slotImage) slotImage->sprite = slotFilledSprite;
    if (slotIconImage) {
        slotIconImage->sprite = gadgetData ? gadgetData->slotIcon : nullptr;
        slotIconImage->gameObject->SetActive(true);
    }
}

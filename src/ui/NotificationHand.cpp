/*
 * Moves the hand to a target's anchored position and picks its label, and hides it on request.
 */
#include "ui/NotificationHand.h"

#include "platform/runtime/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

void NotificationHand::SetTargetAndRotation(engine::ui::RectTransform* targetRectTransform, bool allowIn) {
    auto* rect = gameObject->GetComponent<engine::ui::RectTransform>();
    if (rect && targetRectTransform) rect->anchoredPosition = targetRectTransform->anchoredPosition;
    // The label changes even when there is no target to move to.
    if (notificationMessage) notificationMessage->text = allowIn ? allowInMessage : attackMessage;
}

void NotificationHand::DisableObject() { gameObject->SetActive(false); }

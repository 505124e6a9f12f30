/*
 * Places the arrow on a target's anchored position, turns it, and hides it on request.
 */
#include "ui/NotificationArrow.h"

#include "platform/runtime/GameObject.h"
#include "platform/ui/RectTransform.h"

void NotificationArrow::SetTargetAndRotation(engine::ui::RectTransform* targetRectTransform, float rotation) {
    auto* rect = gameObject->GetComponent<engine::ui::RectTransform>();
    // With a null target the arrow keeps its place, but the rotation below is still applied.
    if (rect && targetRectTransform) rect->anchoredPosition = targetRectTransform->anchoredPosition;
    gameObject->transform.localRotationZ = rotation;
}

void NotificationArrow::DisableObject() { gameObject->SetActive(false); }

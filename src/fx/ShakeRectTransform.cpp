/*
 * Points the shared shake at a rectangle's anchored position, for both the rest it reads and the
 * places it writes. Without a rectangle both do nothing.
 */
#include "fx/ShakeRectTransform.h"

#include "platform/runtime/GameObject.h"
#include "platform/ui/RectTransform.h"

void ShakeRectTransform::Awake() {
    rectTransform = gameObject->GetComponent<engine::ui::RectTransform>();
    TakeRestPosition();
}

void ShakeRectTransform::TakeRestPosition() {
    if (!rectTransform) return;
    // Only z comes from the transform; Place does not write it.
    initialPosition = {rectTransform->anchoredPosition.x, rectTransform->anchoredPosition.y, transform().localPosition.z};
}

void ShakeRectTransform::Place(engine::Vec3 position) {
    if (!rectTransform) return;
    rectTransform->anchoredPosition = {position.x, position.y};
}

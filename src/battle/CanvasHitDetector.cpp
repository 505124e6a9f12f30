/*
 * Looks up the canvas's raycaster once on waking; a point with no raycaster to ask counts as off
 * the UI.
 */
#include "battle/CanvasHitDetector.h"

#include "platform/runtime/GameObject.h"
#include "platform/ui/GraphicRaycaster.h"

void CanvasHitDetector::Awake() { graphicRaycaster = gameObject->GetComponent<engine::ui::GraphicRaycaster>(); }

bool CanvasHitDetector::IsPointerOverUI(engine::Vec2 touchPosition) const {
    return graphicRaycaster && !graphicRaycaster->Raycast(touchPosition).empty();
}

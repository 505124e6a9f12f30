/*
 * Finds the rectangle on the graphic's own object at each call, caching nothing.
 */
#include "platform/ui/Graphic.h"

#include "platform/runtime/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace engine::ui {

RectTransform* Graphic::rectTransform() const { return gameObject->GetComponent<RectTransform>(); }

} // namespace engine::ui

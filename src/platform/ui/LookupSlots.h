#pragma once
#include "platform/runtime/GameObject.h"

namespace engine::ui {

// The UI types every frame looks up on an object, each with a slot of its own (see GameObject).
enum UiLookupSlot : int {
    kRectTransformSlot,
    kCanvasSlot,
    kCanvasScalerSlot,
    kMaskSlot,
    kLayoutElementSlot,
    kLayoutGroupSlot,
    kContentSizeFitterSlot,
    kButtonSlot,
    kGraphicRaycasterSlot,
    kImageSlot,
    kTextSlot,
    kUiLookupSlotCount
};
static_assert(kUiLookupSlotCount <= kLookupSlotCount);

} // namespace engine::ui

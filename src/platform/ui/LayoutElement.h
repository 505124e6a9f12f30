#pragma once
#include "platform/ui/LookupSlots.h"
#include "platform/runtime/Component.h"

namespace engine::ui {

// Overrides the sizes layouts read from an object's graphics and groups; -1 leaves one unset.
// Set values win over the graphics' and groups' own (they have a higher priority).
class LayoutElement : public Component {
public:
    static constexpr int kLookupSlot = kLayoutElementSlot;
    using LookupBase = LayoutElement;

    bool ignoreLayout = false;  // the parent's layout group leaves this child alone
    float minWidth = -1, minHeight = -1;
    float preferredWidth = -1, preferredHeight = -1;
    float flexibleWidth = -1, flexibleHeight = -1;
};

} // namespace engine::ui

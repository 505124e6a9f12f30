#pragma once
#include "platform/ui/LookupSlots.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/GameObject.h"

namespace engine::ui {

// Marks its object's rectangle as a stencil shape for the graphics below it. Images below draw
// inside it (Equal) or, with a NotEqual material, everywhere but over it: the cut-out overlay.
class Mask : public Component {
public:
    static constexpr int kLookupSlot = kMaskSlot;
    using LookupBase = Mask;

    bool showMaskGraphic = true;  // draw the mask object's own graphic

    // The nearest active, enabled mask strictly above `object`.
    static Mask* Above(const GameObject& object) {
        for (const Transform* t = object.transform.Parent(); t; t = t->Parent())
            if (auto* m = t->gameObject->GetComponent<Mask>(); m && m->IsActiveAndEnabled()) return m;
        return nullptr;
    }
};

} // namespace engine::ui

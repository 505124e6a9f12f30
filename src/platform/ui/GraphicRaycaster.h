#pragma once
#include "platform/ui/LookupSlots.h"
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

class Canvas;
class Graphic;

struct RaycastResult {
    GameObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    int depth = 0;  // draw index within the canvas: higher is drawn later, on top
    Vec2 screenPosition;
};

// Answers which graphics of its canvas (the Canvas on the same object) lie under a screen point.
class GraphicRaycaster : public Component {
public:
    static constexpr int kLookupSlot = kGraphicRaycasterSlot;
    using LookupBase = GraphicRaycaster;

    // Every hittable graphic under the point, topmost first (the reverse of draw order: later
    // siblings and deeper children are on top). Hittable: its object active in the hierarchy,
    // the graphic enabled with raycastTarget set, and the point inside its rectangle on screen.
    std::vector<RaycastResult> Raycast(Vec2 screenPoint) const;
    // The same hits appended to `out` (its storage reused from tap to tap).
    void Raycast(Vec2 screenPoint, std::vector<RaycastResult>& out) const;
};

} // namespace engine::ui

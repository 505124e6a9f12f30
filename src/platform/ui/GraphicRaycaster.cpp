/*
 * Walks a canvas's tree in draw order, appends the graphics under the point and then reverses
 * them, so the topmost comes first.
 */
#include "platform/ui/GraphicRaycaster.h"

#include <algorithm>

#include "platform/runtime/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace engine::ui {

namespace {
void Collect(GameObject& object, Canvas* canvas, Vec2 point, int& depth, std::vector<RaycastResult>& out) {
    if (!object.activeInHierarchy()) return;
    for (const auto& c : object.Components()) {
        auto* g = dynamic_cast<Graphic*>(c.get());
        if (!g) continue;
        // Counted before the tests below, so a graphic that cannot be hit still uses up an index:
        // with the second of three disabled, the third still gets depth 2.
        const int d = depth++;
        if (!g->enabled() || !g->raycastTarget) continue;
        const RectTransform* rect = g->rectTransform();
        if (rect && rect->ContainsScreenPoint(point)) out.push_back({&object, g, canvas, d, point});
    }
    for (Transform* child : object.transform.Children()) Collect(*child->gameObject, canvas, point, depth, out);
}
} // namespace

std::vector<RaycastResult> GraphicRaycaster::Raycast(Vec2 screenPoint) const {
    std::vector<RaycastResult> out;
    Raycast(screenPoint, out);
    return out;
}

void GraphicRaycaster::Raycast(Vec2 screenPoint, std::vector<RaycastResult>& out) const {
    Canvas* canvas = gameObject->GetComponent<Canvas>();
    if (!canvas || !IsAlive()) return;
    // Marks where this canvas's hits begin. With two hits already in `out` only those from index 2
    // on are reversed, and earlier canvases keep their place in front.
    const auto first = static_cast<std::ptrdiff_t>(out.size());
    int depth = 0;
    Collect(*gameObject, canvas, screenPoint, depth, out);
    std::reverse(out.begin() + first, out.end());
}

} // namespace engine::ui

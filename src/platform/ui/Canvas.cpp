/*
 * Keeps a registry of the canvases and one shared screen size, and derives from them which
 * canvases are roots, their draw order and the rectangle each root covers. The per-frame pass
 * collects the active roots into a reused list, rebuilds the layout under each and then updates
 * its transforms. The root test caches its answer against the hierarchy version.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/runtime/GameObject.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"

namespace engine::ui {

namespace {
Vec2 screenSize{1920, 1080};
// Grows with each canvas constructed, so no two share an index and ties in sortingOrder always
// resolve.
uint64_t nextCreationIndex = 1;
// Every canvas in memory; a canvas leaves when its object is released.
std::vector<Canvas*>& Registry() {
    static std::vector<Canvas*> all;
    return all;
}
} // namespace

Canvas::Canvas() : creationIndex(nextCreationIndex++) { Registry().push_back(this); }

Canvas::~Canvas() {
    auto& all = Registry();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

void Canvas::SetScreenSize(Vec2 pixels) { screenSize = pixels; }
Vec2 Canvas::ScreenSize() { return screenSize; }

float Canvas::ScaleFactor() const {
    // A disabled scaler is passed over, and the canvas's own factor applies.
    if (const auto* scaler = gameObject->GetComponent<CanvasScaler>(); scaler && scaler->enabled())
        return scaler->ScaleFactorFor(screenSize);
    // Zero or a negative value becomes 1, because ApplyScreen divides by the result.
    return scaleFactor > 0 ? scaleFactor : 1.0f;
}

bool Canvas::IsRootCanvas() const {
    const uint64_t version = Transform::HierarchyVersion();
    // While the version stands still the walk up the parents is skipped.
    if (rootVersion == version) return isRoot;
    rootVersion = version;
    isRoot = true;
    for (const Transform* t = transform().Parent(); t && isRoot; t = t->Parent())
        if (t->gameObject->GetComponent<Canvas>()) isRoot = false;
    return isRoot;
}

// On a 3840 x 2160 screen with a factor of 2 the rectangle becomes 1920 x 1080 units centred at
// pixel (1920, 1080), and the scale of 2 stretches it back over the whole screen.
void Canvas::ApplyScreen(RectTransform& rect) const {
    const float s = ScaleFactor();
    rect.anchorMin = rect.anchorMax = {0, 0};
    rect.pivot = {0.5f, 0.5f};
    rect.sizeDelta = {screenSize.x / s, screenSize.y / s};
    rect.anchoredPosition = screenSize * 0.5f;
    Transform& t = transform();
    t.localPosition.x = screenSize.x * 0.5f;
    t.localPosition.y = screenSize.y * 0.5f;
    t.localScale = {s, s, 1};
    t.localRotationZ = 0;
}

std::vector<Canvas*> Canvas::ActiveRootCanvases() {
    std::vector<Canvas*> out;
    ActiveRootCanvases(out);
    return out;
}

void Canvas::ActiveRootCanvases(std::vector<Canvas*>& out) {
    out.clear();
    // Canvases register in their constructor, so the object pointer is tested before anything else
    // is asked of them.
    for (Canvas* c : Registry())
        if (c->gameObject && c->IsActiveAndEnabled() && c->IsRootCanvas()) out.push_back(c);
    // An insertion sort: a handful of canvases, stable, and no scratch buffer to allocate.
    for (size_t i = 1; i < out.size(); ++i) {
        Canvas* c = out[i];
        size_t j = i;
        for (; j > 0 && (out[j - 1]->sortingOrder > c->sortingOrder ||
                         (out[j - 1]->sortingOrder == c->sortingOrder && out[j - 1]->creationIndex > c->creationIndex));
             --j)
            out[j] = out[j - 1];
        out[j] = c;
    }
}

void Canvas::ForceUpdateCanvases() {
    static std::vector<Canvas*> canvases;  // kept between frames; the pass never runs inside itself
    ActiveRootCanvases(canvases);
    for (Canvas* c : canvases)
        if (auto* rect = c->gameObject->GetComponent<RectTransform>()) {
            // Layout goes first because it changes sizes that the transform update then has to
            // carry down the tree.
            LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
            rect->ForceUpdateSubtree();
        }
}

} // namespace engine::ui

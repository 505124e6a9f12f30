/*
 * Keeps anchors, anchored position and Transform consistent, and converts between local and screen
 * space. A query first runs Sync, which climbs to the root canvas or topmost rectangle and then
 * settles each level on the way down, because a child's place depends on its parent's finished
 * `rect`. SyncSelf compares the present values with those stored last time to decide whether the
 * fields or the Transform lead. Methods with Synced in their name skip that step and rely on the
 * caller having done it.
 */
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/runtime/GameObject.h"
#include "platform/ui/Canvas.h"

namespace engine::ui {

namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;

// Counterclockwise with y upwards: (1, 0) by 90 degrees becomes (0, 1). No rotation returns the
// input exactly, without rounding.
Vec2 Rotate(Vec2 v, float degrees) {
    if (degrees == 0) return v;
    const float c = std::cos(degrees * kDegToRad), s = std::sin(degrees * kDegToRad);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

bool IsRootCanvasObject(const Transform& t) {
    if (const auto* r = t.gameObject->GetComponent<RectTransform>()) return r->OwnRootCanvas() != nullptr;
    const Canvas* c = t.gameObject->GetComponent<Canvas>();
    return c && c->IsRootCanvas();
}
} // namespace

RectTransform* RectTransform::Ensure(GameObject& object) {
    if (auto* rt = object.GetComponent<RectTransform>()) return rt;
    return object.AddComponent<RectTransform>();
}

const RectTransform::Links& RectTransform::Linked() const {
    // The cached pointers are only as fresh as this counter; a change that does not move it is not
    // seen here.
    const uint64_t version = Transform::HierarchyVersion();
    if (links.version == version) return links;
    links.version = version;
    const Transform* p = transform().Parent();
    links.parent = p ? p->gameObject->GetComponent<RectTransform>() : nullptr;
    Canvas* own = gameObject->GetComponent<Canvas>();
    links.ownRootCanvas = own && own->IsRootCanvas() ? own : nullptr;
    links.rootCanvas = nullptr;
    // Runs to the top without stopping, so a canvas higher up replaces a nested one.
    for (const Transform* t = &transform(); t; t = t->Parent())
        if (auto* c = t->gameObject->GetComponent<Canvas>()) links.rootCanvas = c;
    return links;
}

// Anchors 0 to 1 in a parent 200 wide with sizeDelta -20 give a width of 180; with pivot 0.5 the
// left edge is at -90. With both anchors equal, the size is sizeDelta alone.
Rect RectTransform::RectFor(Vec2 parentSize) const {
    const Vec2 size{(anchorMax.x - anchorMin.x) * parentSize.x + sizeDelta.x,
                    (anchorMax.y - anchorMin.y) * parentSize.y + sizeDelta.y};
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

// A root canvas does not bring its parent in line; its parent's size comes from the fields.
Vec2 RectTransform::ParentSizeFromFields() const {
    // Recurses through the parents' fields without touching any Transform; at the top the parent
    // size is zero, so only sizeDelta counts there.
    const RectTransform* parent = ParentRect();
    if (!parent) return {};
    const Rect r = parent->RectFor(parent->ParentSizeFromFields());
    return {r.width, r.height};
}

void RectTransform::Sync() const {
    const Links& l = Linked();
    // A root canvas ends the climb, since its values come from the screen and not from a parent.
    if (!l.ownRootCanvas && l.parent) l.parent->Sync();
    SyncSelf();
}

void RectTransform::SyncSelf() const {
    Transform& t = transform();
    const Links& l = Linked();
    // Queries are const, yet bringing the values in line may have to write anchoredPosition.
    auto& self = const_cast<RectTransform&>(*this);
    if (l.ownRootCanvas) {
        l.ownRootCanvas->ApplyScreen(self);
        // If the canvas later stops being a root, the position it set is then not mistaken for a
        // move of the Transform, and the fields lead.
        synced = false;  // the canvas owns these values
        rect = RectFor(ParentSizeFromFields());
        return;
    }
    const Rect parentRect = l.parent ? l.parent->rect : Rect{};
    const Vec2 parentMin{parentRect.x, parentRect.y};
    const Vec2 parentSize{parentRect.width, parentRect.height};
    // The reference point in the parent's local space, found by going the pivot's share of the way
    // between the anchors. A parent from -100 to 100 with anchors 0 and 1 and pivot 0.5 gives 0.
    const Vec2 anchorPoint{parentMin.x + (anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x) * parentSize.x,
                           parentMin.y + (anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y) * parentSize.y};
    const Vec2 local = t.localPosition.XY();
    const bool fieldWritten = !(anchoredPosition == syncedAnchored);
    const bool transformMoved = syncedParent != t.Parent() || !(local == syncedLocal);
    // Must happen before `placed` is computed, or the move would be overwritten. With the anchor
    // point at 50 and the Transform moved to 80, anchoredPosition becomes 30. On the first sync
    // there is nothing to compare with, so the fields lead.
    if (synced && transformMoved && !fieldWritten) self.anchoredPosition = local - anchorPoint;
    const Vec2 placed = anchorPoint + anchoredPosition;
    t.localPosition.x = placed.x;
    t.localPosition.y = placed.y;
    synced = true;
    syncedParent = t.Parent();
    // Stores exactly what was written to the Transform, so the exact comparison next time finds
    // only changes made elsewhere.
    syncedLocal = placed;
    syncedAnchored = anchoredPosition;
    rect = RectFor(parentSize);
}

void RectTransform::ForceUpdateRectTransforms() const { Sync(); }

void RectTransform::SetParent(Transform* newParent, bool worldPositionStays) {
    // Settles pending field writes and records them. The Sync at the end then sees a changed
    // parent but no written field, and derives anchoredPosition from where the Transform landed.
    Sync();
    if (newParent)
        if (const auto* p = newParent->gameObject->GetComponent<RectTransform>()) p->Sync();
    transform().SetParent(newParent, worldPositionStays);
    Sync();
}

void RectTransform::ForceUpdateSubtree() const {
    Sync();
    SubtreeSynced();
}

void RectTransform::SubtreeSynced() const {
    for (const Transform* child : transform().Children()) {
        const GameObject* go = child->gameObject;
        if (!go->activeSelf()) continue;
        if (const auto* r = go->GetComponent<RectTransform>()) {
            // The parent was settled just before, so climbing to the root again for each child is
            // unnecessary.
            r->SyncSelf();
            r->SubtreeSynced();
        }
    }
}

Rect RectTransform::GetRect() const {
    Sync();
    return rect;
}

Vec2 RectTransform::LocalToScreen(Vec2 local) const {
    Sync();
    return LocalToScreenSynced(local);
}

Vec2 RectTransform::LocalToScreenSynced(Vec2 local) const {
    Vec2 p = local;
    for (const Transform* t = &transform(); t; t = t->Parent()) {
        // Scale, then rotation, then translation: (10, 0) with scale 2, 90 degrees and position
        // (5, 5) becomes (0, 20) and then (5, 25). The break comes after this step, so the root
        // canvas's own transform is included and whatever lies above it is not.
        p = Rotate({p.x * t->localScale.x, p.y * t->localScale.y}, t->localRotationZ) + t->localPosition.XY();
        if (IsRootCanvasObject(*t)) break;
    }
    return p;
}

// Multiplies the scales only and leaves rotation out: an element at 0.5 under a canvas at 2 gives
// 1.
Vec2 RectTransform::ScreenScale() const {
    Vec2 s{1, 1};
    for (const Transform* t = &transform(); t; t = t->Parent()) {
        s = {s.x * t->localScale.x, s.y * t->localScale.y};
        if (IsRootCanvasObject(*t)) break;
    }
    return s;
}

float RectTransform::ScreenRotation() const {
    float r = 0;
    for (const Transform* t = &transform(); t; t = t->Parent()) {
        r += t->localRotationZ;
        if (IsRootCanvasObject(*t)) break;
    }
    return r;
}

std::array<Vec2, 4> RectTransform::GetWorldCorners() const {
    // One sync here serves all four corners.
    const Rect r = GetRect();
    return {LocalToScreenSynced({r.x, r.y}), LocalToScreenSynced({r.x, r.y + r.height}),
            LocalToScreenSynced({r.x + r.width, r.y + r.height}), LocalToScreenSynced({r.x + r.width, r.y})};
}

Rect RectTransform::ScreenRect() const {
    const auto c = GetWorldCorners();
    float minX = c[0].x, maxX = c[0].x, minY = c[0].y, maxY = c[0].y;
    for (const Vec2& p : c) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

bool RectTransform::ContainsScreenPoint(Vec2 q) const {
    // A point at no place (infinite, or NaN, which every comparison below would let through)
    // is inside nothing.
    if (!std::isfinite(q.x) || !std::isfinite(q.y)) return false;
    // Inside the (possibly rotated) quad: on the same side of all four edges.
    const auto c = GetWorldCorners();
    // The sign tells on which side of an edge the point lies. Either winding works, so mirrored
    // rectangles do too, and a point exactly on an edge gives 0 and counts as inside.
    bool anyPositive = false, anyNegative = false;
    for (size_t i = 0; i < 4; ++i) {
        const Vec2 a = c[i], b = c[(i + 1) % 4];
        const float cross = (b.x - a.x) * (q.y - a.y) - (b.y - a.y) * (q.x - a.x);
        if (cross > 0) anyPositive = true;
        if (cross < 0) anyNegative = true;
    }
    if (anyPositive && anyNegative) return false;
    // A degenerate (zero-area) rectangle contains nothing.
    return rect.width > 0 && rect.height > 0;
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Sync();
    const Links& l = Linked();
    // After Sync the parent's `rect` is current, except for a root canvas, which does not sync its
    // parent. Example: a parent of 200 with anchors 0.25 and 0.75 spans 100, so size 150 needs
    // sizeDelta 50.
    const Vec2 parentSize = l.parent && !l.ownRootCanvas ? Vec2{l.parent->rect.width, l.parent->rect.height} : ParentSizeFromFields();
    if (axis == Axis::Horizontal)
        sizeDelta.x = size - parentSize.x * (anchorMax.x - anchorMin.x);
    else
        sizeDelta.y = size - parentSize.y * (anchorMax.y - anchorMin.y);
}

} // namespace engine::ui

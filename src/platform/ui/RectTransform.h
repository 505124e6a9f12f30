#pragma once
#include "platform/ui/LookupSlots.h"
#include <array>
#include <cstdint>

#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

class Canvas;

enum class Axis { Horizontal = 0, Vertical = 1 };

// The UI geometry of an object. Position, rotation and scale live in the object's Transform;
// this component adds anchors, pivot and size relative to the parent's rectangle.
//
// The fields are plain values that game code writes at will; they are brought in line with the
// Transform at every geometry query (and by ForceUpdateRectTransforms):
// - when anchoredPosition was written since the last query, it wins: the Transform's local
//   position is derived from the anchors and anchoredPosition (so "reparent, then place" works);
// - else, when the Transform's local position or parent changed (a reparent with or without
//   keeping the world position, or a direct write), anchoredPosition is derived from the
//   Transform: the element stays where the Transform put it;
// - else the local position follows the anchors, so the element moves with them when its
//   parent's rectangle changes.
// Transform::SetParent reads the Transforms as they are: after fields were written in the same
// frame, reparent with RectTransform::SetParent (it brings both sides up to date first), or call
// Canvas::ForceUpdateCanvases (the once-a-frame update does) before Transform::SetParent.
//
// A root canvas's rectangle is the screen: the canvas sets its fields and Transform.
// Screen coordinates are pixels from the left and bottom edges.
class RectTransform : public Component {
public:
    static constexpr int kLookupSlot = kRectTransformSlot;
    using LookupBase = RectTransform;

    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 sizeDelta{100, 100};       // size beyond the span of the anchors
    Vec2 anchoredPosition{0, 0};    // pivot relative to the anchors' reference point

    // The rectangle in its own local space: lower-left corner relative to the pivot, and size.
    Rect GetRect() const;
    Vec2 Size() const {
        const Rect r = GetRect();
        return {r.width, r.height};
    }
    // Lower-left, upper-left, upper-right, lower-right, in screen pixels.
    std::array<Vec2, 4> GetWorldCorners() const;
    // The axis-aligned bounds of the corners on screen.
    Rect ScreenRect() const;
    bool ContainsScreenPoint(Vec2 screenPoint) const;
    // A point of the local space (relative to the pivot) on screen.
    Vec2 LocalToScreen(Vec2 local) const;
    // Screen pixels per local unit along each axis (canvas scale times the scales on the way).
    Vec2 ScreenScale() const;
    float ScreenRotation() const;

    // Keeps the anchors and sets sizeDelta so the rectangle's size on that axis is `size`.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // Brings this rectangle and its ancestors in line with their Transforms now.
    void ForceUpdateRectTransforms() const;
    // Transform::SetParent with this rectangle and the new parent's brought up to date first.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    // This rectangle and every rectangle below it brought up to date, parents first; inactive
    // subtrees are left for when they are next queried or the pass finds them active again.
    void ForceUpdateSubtree() const;

    // The parent object's rectangle, if it has one.
    RectTransform* ParentRect() const { return Linked().parent; }
    // The root canvas above (or on) this object.
    Canvas* RootCanvas() const { return Linked().rootCanvas; }
    // This object's canvas when it is a root canvas (it owns this rectangle's values).
    Canvas* OwnRootCanvas() const { return Linked().ownRootCanvas; }

    // Get or add the RectTransform of an object: every UI element needs one.
    static RectTransform* Ensure(GameObject& object);

private:
    friend class Canvas;
    // What the hierarchy says about this rectangle, worked out again only when it changed.
    struct Links {
        uint64_t version = 0;
        RectTransform* parent = nullptr;
        Canvas* ownRootCanvas = nullptr;
        Canvas* rootCanvas = nullptr;
    };
    const Links& Linked() const;
    // Ancestors first, then this one; afterwards `rect` holds the local rectangle.
    void Sync() const;
    // This one only: the parent rectangle is already in line.
    void SyncSelf() const;
    void SubtreeSynced() const;
    Vec2 LocalToScreenSynced(Vec2 local) const;
    Rect RectFor(Vec2 parentSize) const;
    Vec2 ParentSizeFromFields() const;

    mutable Links links;
    mutable Rect rect;
    mutable const void* syncedParent = nullptr;
    mutable Vec2 syncedLocal;
    mutable Vec2 syncedAnchored;
    mutable bool synced = false;
};

} // namespace engine::ui

/*
 * Measures a row or column of children and then writes their sizes and positions, one axis at a
 * time. Totals sums up what the children ask for, which is what the group reports to its own
 * parent; SetChildrenAlongAxis uses the same totals to divide the real size of the rectangle. Both
 * go through ForEachLayoutChild and ChildSizes, so measuring and placing agree on which children
 * count and how large they are. PlaceChild does the writing, in the children's RectTransform
 * fields only; their Transforms follow at the next geometry query.
 */
#include "platform/ui/LayoutGroup.h"

#include <algorithm>

#include "platform/runtime/GameObject.h"
#include "platform/ui/LayoutUtility.h"

namespace engine::ui {

namespace {
// Returns a reference, so that PlaceChild can assign through it; the const overload below only
// reads.
float& At(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
float At(const Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
Axis ToAxis(int axis) { return axis == 0 ? Axis::Horizontal : Axis::Vertical; }
} // namespace

template <class F>
void LayoutGroup::ForEachLayoutChild(F&& f) const {
    for (Transform* t : transform().Children()) {
        GameObject* go = t->gameObject;
        if (!go->activeInHierarchy()) continue;
        auto* rect = go->GetComponent<RectTransform>();
        if (rect && !LayoutUtility::IgnoresLayout(*rect)) f(*rect);
    }
}

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> out;
    ForEachLayoutChild([&](RectTransform& r) { out.push_back(&r); });
    return out;
}

// With control off, min and preferred are both the child's sizeDelta, so interpolating between
// them changes nothing. Force expand still applies then: it widens the cell, not the child.
LayoutGroup::Sizes LayoutGroup::ChildSizes(const RectTransform& child, int axis) const {
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    Sizes s;
    if (!control) {
        s.min = s.preferred = At(child.sizeDelta, axis);
    } else {
        s.min = LayoutUtility::GetMinSize(child, ToAxis(axis));
        s.preferred = LayoutUtility::GetPreferredSize(child, ToAxis(axis));
        s.flexible = LayoutUtility::GetFlexibleSize(child, ToAxis(axis));
    }
    if (expand) s.flexible = std::max(s.flexible, 1.0f);
    return s;
}

LayoutGroup::Sizes LayoutGroup::Totals(Axis axisEnum) const {
    const int axis = static_cast<int>(axisEnum);
    const float pad = axis == 0 ? padding.Horizontal() : padding.Vertical();
    // For a vertical group axis 0 is across and axis 1 is along; for a horizontal one it is the
    // reverse.
    const bool acrossLayout = IsVertical() != (axis == 1);  // the axis the children do not line up on
    Sizes total{pad, pad, 0};
    bool any = false;
    ForEachLayoutChild([&](const RectTransform& child) {
        any = true;
        const Sizes s = ChildSizes(child, axis);
        if (acrossLayout) {
            // Children share this axis, so the largest one decides. The padding is added before
            // comparing because total.min already starts at the padding.
            total.min = std::max(s.min + pad, total.min);
            total.preferred = std::max(s.preferred + pad, total.preferred);
            total.flexible = std::max(s.flexible, total.flexible);
        } else {
            total.min += s.min + spacing;
            total.preferred += s.preferred + spacing;
            total.flexible += s.flexible;
        }
    });
    // Each child added a spacing, but n children have n - 1 gaps. Three children of 10 with
    // spacing 5 sum to 45, and 40 is left. Without children nothing was added, so nothing is taken
    // off.
    if (!acrossLayout && any) {
        total.min -= spacing;
        total.preferred -= spacing;
    }
    total.preferred = std::max(total.min, total.preferred);
    return total;
}

// The enum value is read as a cell of a grid three wide: the remainder gives the column, the
// quotient the row. Value 5 gives 1 horizontally (right) and 0.5 vertically (middle).
float LayoutGroup::AlignmentOnAxis(int axis) const {
    const int a = static_cast<int>(childAlignment);
    return axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

float LayoutGroup::StartOffset(int axis, float requiredSpaceWithoutPadding) const {
    const RectTransform* self = gameObject->GetComponent<RectTransform>();
    const float available = self ? At(self->Size(), axis) : 0.0f;
    // Width 100, padding 10 on both sides and content 40 need 60, so 40 is left over; centred, the
    // content starts at 10 + 20 = 30. Content larger than the room makes the remainder negative
    // and can start before the padding.
    const float required = requiredSpaceWithoutPadding + (axis == 0 ? padding.Horizontal() : padding.Vertical());
    return (axis == 0 ? padding.left : padding.top) + (available - required) * AlignmentOnAxis(axis);
}

void LayoutGroup::PlaceChild(RectTransform& child, int axis, float pos, float size) {
    // The size must be written first, since the other overload reads it back to find the pivot.
    At(child.sizeDelta, axis) = size;
    PlaceChild(child, axis, pos);
}

void LayoutGroup::PlaceChild(RectTransform& child, int axis, float pos) {
    // Anchored at the parent's top-left corner, so positions count from there.
    child.anchorMin = child.anchorMax = {0, 1};
    const float size = At(child.sizeDelta, axis);
    // anchoredPosition places the pivot, not the edge: pos 10, size 40 and pivot 0.5 give x = 30.
    // Vertically pos counts downwards while y grows upwards, so the same numbers give y = -30.
    if (axis == 0)
        child.anchoredPosition.x = pos + size * child.pivot.x;
    else
        child.anchoredPosition.y = -pos - size * (1 - child.pivot.y);
}

void LayoutGroup::SetChildrenAlongAxis(int axis) {
    RectTransform* self = gameObject->GetComponent<RectTransform>();
    if (!self) return;
    const float size = At(self->Size(), axis);
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const float alignment = AlignmentOnAxis(axis);
    const bool acrossLayout = IsVertical() != (axis == 1);

    if (acrossLayout) {
        const float inner = size - (axis == 0 ? padding.Horizontal() : padding.Vertical());
        ForEachLayoutChild([&](RectTransform& childRect) {
            RectTransform* child = &childRect;
            const Sizes s = ChildSizes(*child, axis);
            // A flexible child fills the inner size; any other stops at its preferred size. With
            // inner 180 and preferred 120 it gets 180 or 120. A min above the inner size wins and
            // the child overflows. The std::max keeps the upper bound from falling below the lower
            // one, which std::clamp requires.
            const float required = std::clamp(inner, s.min, std::max(s.min, s.flexible > 0 ? size : s.preferred));
            const float start = StartOffset(axis, required);
            if (control)
                PlaceChild(*child, axis, start, required);
            else
                PlaceChild(*child, axis, start + (required - At(child->sizeDelta, axis)) * alignment);
        });
        return;
    }

    const Sizes total = Totals(ToAxis(axis));
    float pos = axis == 0 ? padding.left : padding.top;
    float perFlexible = 0;
    const float surplus = size - total.preferred;
    if (surplus > 0) {
        // Nobody takes the surplus, so the whole block is shifted by the alignment. The padding is
        // taken off here because StartOffset adds it again.
        if (total.flexible == 0)
            pos = StartOffset(axis, total.preferred - (axis == 0 ? padding.Horizontal() : padding.Vertical()));
        else
            perFlexible = surplus / total.flexible;
    }
    float minToPreferred = 0;
    // How far children grow from min to preferred: min 100, preferred 200 and size 150 give 0.5,
    // so a child of min 20 and preferred 60 gets 40. Equal totals would divide by zero and are
    // left at 0.
    if (total.min != total.preferred) minToPreferred = std::clamp((size - total.min) / (total.preferred - total.min), 0.0f, 1.0f);

    ForEachLayoutChild([&](RectTransform& childRect) {
        RectTransform* child = &childRect;
        const Sizes s = ChildSizes(*child, axis);
        // At most one of the two factors matters at a time: perFlexible is above 0 only when the
        // size exceeds the preferred total, and then minToPreferred is 1 or min equals preferred
        // in total.
        const float childSize = s.min + (s.preferred - s.min) * minToPreferred + s.flexible * perFlexible;
        if (control)
            PlaceChild(*child, axis, pos, childSize);
        else
            PlaceChild(*child, axis, pos + (childSize - At(child->sizeDelta, axis)) * alignment);
        // Advances by the cell, not by the child's own size, so an uncontrolled child does not
        // shift its neighbours.
        pos += childSize + spacing;
    });
}

} // namespace engine::ui

#pragma once
#include "platform/ui/LookupSlots.h"
#include <vector>

#include "platform/render/GraphicsDevice.h"
#include "platform/runtime/Component.h"
#include "platform/ui/RectTransform.h"

namespace engine::ui {

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
    float Horizontal() const { return left + right; }
    float Vertical() const { return top + bottom; }
};

// Lays the active children of its rectangle out in a row or a column. Each axis has two steps:
// the children's sizes are worked out (min, preferred and flexible, from their own graphics and
// groups), then every child gets its size and place. The horizontal pass runs before the
// vertical one. Children are placed from the top-left corner inside the padding; positions
// along the layout axis grow rightwards or downwards.
//
// A child whose size the group does not control keeps its sizeDelta on that axis and is aligned
// inside its cell by childAlignment. Force expand makes each child at least 1 flexible, so
// spare room is shared out.
class LayoutGroup : public Component {
public:
    static constexpr int kLookupSlot = kLayoutGroupSlot;
    using LookupBase = LayoutGroup;

    RectOffset padding;
    float spacing = 0;
    TextAlign childAlignment = TextAlign::UpperLeft;
    bool childControlWidth = true;
    bool childControlHeight = true;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;

    // What the group asks of its own parent, from its children and padding.
    float MinSize(Axis axis) const { return Totals(axis).min; }
    float PreferredSize(Axis axis) const { return Totals(axis).preferred; }
    float FlexibleSize(Axis axis) const { return Totals(axis).flexible; }

    // The layout passes: sizes and positions of the children on one axis.
    void SetLayoutHorizontal() { SetChildrenAlongAxis(0); }
    void SetLayoutVertical() { SetChildrenAlongAxis(1); }

    std::vector<RectTransform*> LayoutChildren() const;

protected:
    virtual bool IsVertical() const = 0;

private:
    struct Sizes {
        float min = 0, preferred = 0, flexible = 0;
    };
    Sizes Totals(Axis axis) const;
    // Calls f on every active child rectangle the layout does not ignore, in order.
    template <class F>
    void ForEachLayoutChild(F&& f) const;
    Sizes ChildSizes(const RectTransform& child, int axis) const;
    float StartOffset(int axis, float requiredSpaceWithoutPadding) const;
    float AlignmentOnAxis(int axis) const;
    void SetChildrenAlongAxis(int axis);
    static void PlaceChild(RectTransform& child, int axis, float pos, float size);
    static void PlaceChild(RectTransform& child, int axis, float pos);
};

} // namespace engine::ui

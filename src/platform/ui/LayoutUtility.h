#pragma once
#include "platform/ui/RectTransform.h"

namespace engine::ui {

// The sizes an element asks of a layout, read from its enabled graphics, layout groups and
// layout element. Among the sources that give a value the highest priority wins (a
// LayoutElement over the others); within one priority the largest value wins.
class LayoutUtility {
public:
    static float GetMinSize(const RectTransform& rect, Axis axis);
    // Never below the minimum.
    static float GetPreferredSize(const RectTransform& rect, Axis axis);
    static float GetFlexibleSize(const RectTransform& rect, Axis axis);
    // True when a LayoutElement asks the parent's group to leave it alone.
    static bool IgnoresLayout(const RectTransform& rect);
};

} // namespace engine::ui

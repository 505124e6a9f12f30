/*
 * Answers what size a rectangle asks for by polling its components one by one. Read turns one
 * component into a value and a priority, and Get picks the winner. For a layout group the question
 * recurses: the group totals its children, and each controlled child is asked through this same
 * code, so one call can measure a whole subtree.
 */
#include "platform/ui/LayoutUtility.h"

#include <climits>

#include "platform/runtime/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"

namespace engine::ui {

namespace {
enum class Property { Min, Preferred, Flexible };

// The value one component gives (negative: none) and its priority.
bool Read(const Component& c, Property p, Axis axis, float& value, int& priority) {
    if (!c.enabled()) return false;
    const bool h = axis == Axis::Horizontal;
    // The order of the casts matters only through the early returns: the first matching type
    // decides the value and the priority.
    if (const auto* e = dynamic_cast<const LayoutElement*>(&c)) {
        priority = 1;
        switch (p) {
        case Property::Min: value = h ? e->minWidth : e->minHeight; break;
        case Property::Preferred: value = h ? e->preferredWidth : e->preferredHeight; break;
        case Property::Flexible: value = h ? e->flexibleWidth : e->flexibleHeight; break;
        }
        // True even when the field is negative; Get drops such values, so an unset field lets the
        // lower priorities through.
        return true;
    }
    if (const auto* g = dynamic_cast<const LayoutGroup*>(&c)) {
        priority = 0;
        switch (p) {
        case Property::Min: value = g->MinSize(axis); break;
        case Property::Preferred: value = g->PreferredSize(axis); break;
        case Property::Flexible: value = g->FlexibleSize(axis); break;
        }
        return true;
    }
    if (const auto* gr = dynamic_cast<const Graphic*>(&c)) {
        priority = 0;
        const Vec2 size = gr->PreferredSize();
        switch (p) {
        // A graphic can shrink to nothing, so its minimum is a real 0, while its flexible size is
        // no answer at all.
        case Property::Min: value = 0; break;
        case Property::Preferred: value = h ? size.x : size.y; break;
        case Property::Flexible: value = -1; break;
        }
        return true;
    }
    return false;
}

float Get(const RectTransform& rect, Property p, Axis axis) {
    const GameObject& go = *rect.gameObject;
    // Only these types (and images of derived types) give sizes; most objects have none.
    if (!go.GetComponent<LayoutElement>() && !go.GetComponent<LayoutGroup>() && !go.GetComponent<Image>() &&
        !go.GetComponent<Text>())
        return 0;
    float best = 0;
    // Below any priority Read gives, so the first valid value is taken even when it is 0.
    int bestPriority = INT_MIN;
    for (const auto& c : rect.gameObject->Components()) {
        float v = -1;
        int priority = 0;
        if (!Read(*c, p, axis, v, priority) || v < 0) continue;
        // A LayoutElement preferring 80 beats a text preferring 120 whichever comes first; with
        // the element at -1 the result is 120. Two graphics of 50 and 70 give 70.
        if (priority > bestPriority) {
            best = v;
            bestPriority = priority;
        } else if (priority == bestPriority && v > best) {
            best = v;
        }
    }
    return best;
}
} // namespace

float LayoutUtility::GetMinSize(const RectTransform& rect, Axis axis) { return Get(rect, Property::Min, axis); }

float LayoutUtility::GetPreferredSize(const RectTransform& rect, Axis axis) {
    // The two properties may come from different components: an element with only a minimum of 100
    // beside a text preferring 60 gives 100.
    const float mn = Get(rect, Property::Min, axis), pref = Get(rect, Property::Preferred, axis);
    return pref > mn ? pref : mn;
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, Axis axis) { return Get(rect, Property::Flexible, axis); }

bool LayoutUtility::IgnoresLayout(const RectTransform& rect) {
    // A disabled LayoutElement has no say, so its object takes part in the layout again.
    const auto* e = rect.gameObject->GetComponent<LayoutElement>();
    return e && e->enabled() && e->ignoreLayout;
}

} // namespace engine::ui

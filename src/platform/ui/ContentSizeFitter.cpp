/*
 * Sets a rectangle to the minimum or preferred size LayoutUtility reports, one axis per call, so
 * the two axes can be fitted in separate passes.
 */
#include "platform/ui/ContentSizeFitter.h"

#include "platform/runtime/GameObject.h"
#include "platform/ui/LayoutUtility.h"

namespace engine::ui {

namespace {
void Fit(const Component& self, FitMode mode, Axis axis) {
    // Leaves before any size is written, so an unconstrained axis keeps its present size.
    if (mode == FitMode::Unconstrained) return;
    auto* rect = self.gameObject->GetComponent<RectTransform>();
    if (!rect) return;
    const float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(*rect, axis) : LayoutUtility::GetPreferredSize(*rect, axis);
    rect->SetSizeWithCurrentAnchors(axis, size);
}
} // namespace

void ContentSizeFitter::SetLayoutHorizontal() { Fit(*this, horizontalFit, Axis::Horizontal); }
void ContentSizeFitter::SetLayoutVertical() { Fit(*this, verticalFit, Axis::Vertical); }

} // namespace engine::ui

/*
 * Walks a tree of UI rectangles depth first, running each one's layout group and then forcing a
 * rebuild where there is a size fitter.
 */
#include "fx/ContentFitterRefresh.h"

#include "platform/runtime/GameObject.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"

void ContentFitterRefresh::Awake() { RefreshContentFitters(); }

void ContentFitterRefresh::OnEnable() {
    if (shown) RefreshContentFitters();  // the first showing is the creation's
    shown = true;
}

void ContentFitterRefresh::RefreshContentFitters() {
    RefreshContentFitter(gameObject->GetComponent<engine::ui::RectTransform>());
}

void ContentFitterRefresh::RefreshContentFitter(engine::ui::RectTransform* rect) {
    // Stopping here skips the whole branch, including rectangles that lie under a child without
    // one.
    if (!rect || !rect->gameObject->activeSelf()) return;
    for (engine::Transform* child : rect->gameObject->transform.Children())
        RefreshContentFitter(child->gameObject->GetComponent<engine::ui::RectTransform>());
    if (auto* group = rect->gameObject->GetComponent<engine::ui::LayoutGroup>()) {
        // Widths go first, since heights, such as that of wrapped text, can depend on them.
        group->SetLayoutHorizontal();
        group->SetLayoutVertical();
    }
    if (rect->gameObject->GetComponent<engine::ui::ContentSizeFitter>())
        engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
}

/*
 * Walks a UI subtree twice per axis, first upwards through the fitters and then downwards through
 * the layout groups. The horizontal axis is finished before the vertical one starts, so vertical
 * measuring can rely on the widths already written.
 */
#include "platform/ui/LayoutRebuilder.h"

#include "platform/runtime/GameObject.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"

namespace engine::ui {

namespace {
// Both walks start on an active object and step only into active children.
void Fitters(RectTransform& rect, int axis) {
    GameObject* go = rect.gameObject;
    // The recursion comes before this object's own fitter, so its size is measured from finished
    // children.
    for (Transform* child : go->transform.Children())
        if (child->gameObject->activeSelf())
            if (auto* r = child->gameObject->GetComponent<RectTransform>()) Fitters(*r, axis);
    // A quick lookup spares most objects the dynamic_cast over all their components.
    if (!go->GetComponent<ContentSizeFitter>()) return;
    for (const auto& c : go->Components())
        if (auto* f = dynamic_cast<ContentSizeFitter*>(c.get()); f && f->enabled())
            axis == 0 ? f->SetLayoutHorizontal() : f->SetLayoutVertical();
}

void Groups(RectTransform& rect, int axis) {
    GameObject* go = rect.gameObject;
    if (go->GetComponent<LayoutGroup>())
        for (const auto& c : go->Components())
            if (auto* g = dynamic_cast<LayoutGroup*>(c.get()); g && g->enabled())
                axis == 0 ? g->SetLayoutHorizontal() : g->SetLayoutVertical();
    // Children come after this object's own groups, which have just set the sizes the children
    // divide.
    for (Transform* child : go->transform.Children())
        if (child->gameObject->activeSelf())
            if (auto* r = child->gameObject->GetComponent<RectTransform>()) Groups(*r, axis);
}
} // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root) {
    // Checks the ancestors too, which is why the walks need only activeSelf from here down.
    if (!root.gameObject->activeInHierarchy()) return;
    for (int axis = 0; axis < 2; ++axis) {
        Fitters(root, axis);
        Groups(root, axis);
    }
}

} // namespace engine::ui

/*
 * Sets an image's height from its width and its sprite's pixel proportions, working from the
 * parent's current size on each call.
 */
#include "fx/AspectFitWidth.h"

#include "platform/render/Texture.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

void AspectFitWidth::Fit() {
    auto* rect = gameObject->GetComponent<engine::ui::RectTransform>();
    auto* image = gameObject->GetComponent<engine::ui::Image>();
    engine::ui::RectTransform* parent = rect ? rect->ParentRect() : nullptr;
    if (!parent || !image || !image->sprite || image->sprite->WidthPixels() <= 0) return;
    const float width = parent->Size().x * (rect->anchorMax.x - rect->anchorMin.x) + rect->sizeDelta.x;
    const float height = width * image->sprite->HeightPixels() / image->sprite->WidthPixels();
    const float span = parent->Size().y * (rect->anchorMax.y - rect->anchorMin.y);
    // sizeDelta adds to the anchors' span, so a height of 300 over a span of 200 needs 100.
    rect->sizeDelta.y = height - span;
}

/*
 * Scales a holder equally in x and y, by the tighter of the two axes.
 */
#include "fx/FitInsideScreen.h"

#include <algorithm>

#include "platform/runtime/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

float FitInsideScreen::ScaleFor(engine::Vec2 canvasSize, engine::Vec2 contentSize, float margin) {
    if (contentSize.x <= 0 || contentSize.y <= 0) return 1;
    // A canvas of 800 by 600, content of 1000 by 400 and a margin of 20 give 0.76 and 1.4, so 0.76
    // is used.
    const float sx = (canvasSize.x - 2 * margin) / contentSize.x;
    const float sy = (canvasSize.y - 2 * margin) / contentSize.y;
    // The floor of 0.05 keeps the scale positive when the margins outgrow the canvas.
    return std::clamp(std::min(sx, sy), 0.05f, 1.0f);
}

void FitInsideScreen::Fit() {
    auto* rect = gameObject->GetComponent<engine::ui::RectTransform>();
    engine::ui::Canvas* canvas = rect ? rect->RootCanvas() : nullptr;
    engine::ui::RectTransform* root = canvas ? canvas->gameObject->GetComponent<engine::ui::RectTransform>() : nullptr;
    if (area) root = area;
    if (!root) return;
    const float s = ScaleFor(root->Size(), content ? content->sizeDelta : contentSize, margin);
    transform().localScale = {s, s, 1};
}

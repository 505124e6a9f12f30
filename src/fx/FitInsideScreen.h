#pragma once
#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"

namespace engine::ui {
class RectTransform;
}

// Scales a holder so that the panel inside it, `content` (or `contentSize` in canvas units), fits the canvas
// with `margin` to spare on each side; never above full size. It scales the holder and not the
// panel, which pops in with a scale of its own. Follows the screen while shown.
class FitInsideScreen : public engine::Component {
public:
    engine::ui::RectTransform* content = nullptr;  // its size wins over contentSize when set
    engine::Vec2 contentSize{100, 100};
    float margin = 20;
    // Fits inside this rectangle instead of the canvas when set (a note in the part of the
    // screen the battlefield leaves free).
    engine::ui::RectTransform* area = nullptr;

    void OnEnable() override { Fit(); }
    void Update() override { Fit(); }
    void Fit();
    static float ScaleFor(engine::Vec2 canvasSize, engine::Vec2 contentSize, float margin);
};

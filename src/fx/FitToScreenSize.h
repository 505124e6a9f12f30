#pragma once
#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"

namespace engine::ui {
class RectTransform;
}

// Sizes its rectangle to the screen each time it is shown, and again when the screen changes
// size while it is shown. The size is in the units of the canvas it lies on (screen pixels over
// the canvas's scale), so a centred rectangle covers the screen exactly on any screen.
class FitToScreenSize : public engine::Component {
public:
    engine::ui::RectTransform* rectTransform = nullptr;

    void Awake() override;
    void OnEnable() override { Fit(); }
    void Update() override;

private:
    void Fit();
    engine::Vec2 fittedScreen{0, 0};
};

#pragma once
#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"

namespace engine::ui {
class GraphicRaycaster;
}

// Answers whether a screen point lies on this canvas's UI.
class CanvasHitDetector : public engine::Component {
public:
    engine::ui::GraphicRaycaster* graphicRaycaster = nullptr;

    bool IsPointerOverUI(engine::Vec2 touchPosition) const;
    void Awake() override;
};

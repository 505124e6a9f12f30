#pragma once
#include "platform/runtime/Component.h"

namespace engine::ui {
class RectTransform;
}

// Sizes its rectangle to the screen each time it is shown.
class FitToScreenSize : public engine::Component {
public:
    engine::ui::RectTransform* rectTransform = nullptr;

    void Awake() override;
    void OnEnable() override;
};

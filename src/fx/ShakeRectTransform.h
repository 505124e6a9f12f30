#pragma once
#include "fx/ShakeEffect.h"

namespace engine::ui {
class RectTransform;
}

// Shakes a HUD element around the place the layout gave it at creation.
class ShakeRectTransform : public ShakeEffect {
public:
    engine::ui::RectTransform* rectTransform = nullptr;

    void Awake() override;
};

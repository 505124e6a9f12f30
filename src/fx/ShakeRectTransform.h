#pragma once
#include "fx/ShakeEffect.h"

namespace engine::ui {
class RectTransform;
}

// Shakes a HUD element around the place its layout gives it when the shake starts, in its
// anchored position: the layout follows the screen, so a resized window moves the rest too.
class ShakeRectTransform : public ShakeEffect {
public:
    engine::ui::RectTransform* rectTransform = nullptr;

    void Awake() override;

protected:
    void TakeRestPosition() override;
    void Place(engine::Vec3 position) override;
};

#pragma once
#include "platform/runtime/Component.h"

// Shakes a HUD element.
class ShakeRectTransform : public engine::Component {
public:
    void Shake() {}
};

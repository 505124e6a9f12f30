#pragma once
#include "platform/runtime/Component.h"

// Shakes its object's transform (the camera's).
class ShakeTransform : public engine::Component {
public:
    void Shake() {}
};

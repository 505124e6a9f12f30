#pragma once
#include "platform/runtime/Component.h"
#include "platform/runtime/GameObject.h"

// Lets an animated object switch itself off from an event of its animation.
class DisableAnimatedObject : public engine::Component {
public:
    void DisabledObject() { gameObject->SetActive(false); }
};

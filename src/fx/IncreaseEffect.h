#pragma once
#include "platform/runtime/Component.h"

// A scale pulse of a HUD element.
class IncreaseEffect : public engine::Component {
public:
    void PlayEffect() {}
};

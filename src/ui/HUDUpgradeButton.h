#pragma once
#include "platform/runtime/Component.h"

// The HUD button that opens the upgrade screen; it lights up when gold arrives.
class HUDUpgradeButton : public engine::Component {
public:
    void SetHighlightState(bool /*enable*/) {}
};

#pragma once
#include "platform/runtime/Component.h"

// The revive offer's decline control: the run ends with the game-over panel.
class CloseRewardedPanelButton : public engine::Component {
public:
    void CloseRewardedPanel();
};

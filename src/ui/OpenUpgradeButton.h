#pragma once
#include "platform/runtime/Component.h"

// A control that only switches the game to the upgrade state.
class OpenUpgradeButton : public engine::Component {
public:
    void OpenUpgrades();
};

#pragma once
#include "platform/runtime/Component.h"

// The revive offer's accept control: the castle stands again and the countdown runs. The game
// has no advertising service, so accepting revives at once.
class ReviveButton : public engine::Component {
public:
    void Revive();
};

#pragma once
#include "platform/runtime/Component.h"

// A font-size pulse of the HUD score text.
class ScoreEffect : public engine::Component {
public:
    void PlayEffect() {}
};

#pragma once
#include <string>

#include "platform/runtime/Component.h"

namespace engine::ui {
class Text;
}

// The short countdown after a revive. Stand-in until the revive flow is built: its activation
// freezes the game in the countdown state, counts down on real time and returns to play.
class Countdown : public engine::Component {
public:
    engine::ui::Text* countdownText = nullptr;
    int countdownSteps = 3;
    float stepDuration = 1;

    void OnEnable() override;

private:
    engine::Sequence CountdownSequence();
};

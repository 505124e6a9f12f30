#pragma once
#include <string>
#include <vector>

#include "core/Enums.h"
#include "core/SettingsTable.h"
#include "platform/runtime/Component.h"

namespace engine::ui {
class Text;
}

// The countdown's steps, one real-time second each.
struct CountdownSettings {
    std::vector<std::string> countdownTexts{"3", "2", "1"};
};

// The short countdown after a revive: its activation freezes the game in the countdown state,
// shows each text for one real-time second (time stands still meanwhile) and returns to play
// in the state of the fall.
class Countdown : public engine::Component {
public:
    engine::ui::Text* countdownText = nullptr;
    float countdownDuration = 3;  // kept for the designer; the texts set the length
    const CountdownSettings* settings = settings::Defaults<CountdownSettings>();
    // The state play resumes in: InGame, or the tap tutorial's of the fall (set by the canvas).
    GameState resumeState = GameState::InGame;

    void OnEnable() override;

private:
    void InitProperties();
    void StartCountdown();
    void DisableObject();
    engine::Sequence CountdownSequence();
};

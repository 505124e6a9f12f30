#pragma once
#include <string>
#include <vector>

#include "platform/runtime/Component.h"

namespace engine {
class InputAction;
class PlayerInput;
}
class CanvasHitDetector;

// Turns taps and the two named actions into the queue's commands: the left half of the screen
// attacks, the right half lets the front character in.
class TouchManager : public engine::Component {
public:
    // The actions it takes its commands from: the content's action set must hold each.
    static inline const std::vector<std::string> kActions{"TouchPosition", "Attack", "AllowToPass"};

    engine::PlayerInput* playerInput = nullptr;
    engine::InputAction* touchPositionAction = nullptr;
    CanvasHitDetector* canvasHitDetector = nullptr;
    engine::InputAction* attackAction = nullptr;
    engine::InputAction* allowToPassAction = nullptr;

    void TouchPressed();
    void Attack();
    void AllowToPass();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    int touchToken = 0, attackToken = 0, allowToPassToken = 0;
};

#pragma once
#include "platform/input/InputActionAsset.h"
#include "platform/runtime/Component.h"

namespace engine {

// Gives its object the player's actions. It starts with the game's standard action set, so
// components beside it can look actions up in their own creation; while it is active and
// enabled the input system performs its actions.
class PlayerInput : public Component {
public:
    PlayerInput();
    ~PlayerInput() override;

    InputActionAsset actions;

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine

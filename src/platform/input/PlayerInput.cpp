/*
 * Keeps the input system's list of raw pointers in step with each component's enabled state.
 */
#include "platform/input/PlayerInput.h"

#include "platform/input/InputSystem.h"

namespace engine {

PlayerInput::PlayerInput() : actions(InputActionAsset::Standard()) {}

// Leaves no dangling pointer in that list.
PlayerInput::~PlayerInput() { InputSystem::Unregister(this); }

void PlayerInput::OnEnable() { InputSystem::Register(this); }

void PlayerInput::OnDisable() { InputSystem::Unregister(this); }

} // namespace engine

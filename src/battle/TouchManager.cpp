/*
 * Routes player input to the queue. Awake looks the actions up, OnEnable and OnDisable connect and
 * disconnect the handlers, and each handler ends in a QueueController call. A tap is first checked
 * against the UI, then read by screen half and game state, while the two named actions go straight
 * to the queue.
 */
#include "battle/TouchManager.h"

#include "battle/CanvasHitDetector.h"
#include "battle/QueueController.h"
#include "core/GameManager.h"
#include "platform/input/InputAction.h"
#include "platform/input/InputSystem.h"
#include "platform/input/PlayerInput.h"
#include "platform/render/Camera.h"
#include "platform/runtime/GameObject.h"

void TouchManager::Awake() {
    playerInput = gameObject->GetComponent<engine::PlayerInput>();
    // Without a PlayerInput the actions stay null, and OnEnable and OnDisable then skip them.
    if (!playerInput) return;
    touchPositionAction = playerInput->actions.FindAction(kActions[0]);
    attackAction = playerInput->actions.FindAction(kActions[1]);
    allowToPassAction = playerInput->actions.FindAction(kActions[2]);
}

void TouchManager::OnEnable() {
    if (touchPositionAction) touchToken = touchPositionAction->performed.Subscribe([this](const auto&) { TouchPressed(); });
    if (attackAction) attackToken = attackAction->performed.Subscribe([this](const auto&) { Attack(); });
    if (allowToPassAction)
        allowToPassToken = allowToPassAction->performed.Subscribe([this](const auto&) { AllowToPass(); });
}

// The handlers capture this object, so they are removed with the tokens that OnEnable stored.
// Enabling again subscribes anew.
void TouchManager::OnDisable() {
    if (touchPositionAction) touchPositionAction->performed.Unsubscribe(touchToken);
    if (attackAction) attackAction->performed.Unsubscribe(attackToken);
    if (allowToPassAction) allowToPassAction->performed.Unsubscribe(allowToPassToken);
    touchToken = attackToken = allowToPassToken = 0;
}

void TouchManager::TouchPressed() {
    if (!touchPositionAction || !QueueController::instance || !GameManager::instance) return;
    // The UI took this tap: it stays the UI's even when its button hid what was under it.
    if (engine::InputSystem::IsTapTakenByUI()) return;
    const engine::Vec2 position = touchPositionAction->ReadValue<engine::Vec2>();
    if (canvasHitDetector && canvasHitDetector->IsPointerOverUI(position)) return;
    const float half = engine::Camera::ScreenSize().x * 0.5f;
    // On a screen 1000 wide, x = 499 is left, while 500, the exact middle, counts as right.
    const bool left = position.x < half;
    switch (GameManager::instance->gameState) {
    case GameState::InGame:
        if (left)
            QueueController::instance->AttackCharacter();
        else
            QueueController::instance->MoveQueue(true, false);
        break;
    // Each part of the tap tutorial practises one command; the other half does nothing.
    case GameState::TapTutorialPart1:
        if (!left) QueueController::instance->MoveTutorialQueue(true, false);
        break;
    case GameState::TapTutorialPart2:
        if (left) QueueController::instance->AttackTutorialCharacter();
        break;
    default: break;
    }
}

// Tests no game state here; the cool-down and the starting flag inside AttackCharacter decide
// whether the shot happens.
void TouchManager::Attack() {
    if (QueueController::instance) QueueController::instance->AttackCharacter();
}

void TouchManager::AllowToPass() {
    if (QueueController::instance) QueueController::instance->MoveQueue(true, false);
}

/*
 * Maps true to the Pause state and false to InGame.
 */
#include "ui/PauseButton.h"

#include "core/GameManager.h"

void PauseButton::PauseGame(bool pause) {
    if (GameManager::instance) GameManager::instance->SetGameState(pause ? GameState::Pause : GameState::InGame);
}

/*
 * Asks the game manager for the upgrade state when the control is used.
 */
#include "ui/OpenUpgradeButton.h"

#include "core/GameManager.h"

void OpenUpgradeButton::OpenUpgrades() {
    if (GameManager::instance) GameManager::instance->SetGameState(GameState::Upgrade);
}

#include "ui/TutorialManager.h"

#include "core/GameManager.h"

bool TutorialManager::HasCompletedTapTutorial() const {
    return GameManager::instance && GameManager::instance->hasCompletedTapTutorial;
}

bool TutorialManager::HasCompletedUpgradeTutorialPart2() const {
    return GameManager::instance && GameManager::instance->hasCompletedUpgradeTutorial;
}

// Until the upgrade tutorial exists its second part only freezes the game as it will.
void TutorialManager::EnableUpgradeTutorialPart2() {
    if (GameManager::instance) GameManager::instance->SetGameState(GameState::UpgradeTutorialPart2);
}

bool TutorialManager::HasCompletedMoraleTutorial() const {
    return GameManager::instance && GameManager::instance->hasCompletedMoraleTutorial;
}

void TutorialManager::CompleteMoraleTutorial() {
    if (GameManager::instance) GameManager::instance->hasCompletedMoraleTutorial = true;
}

bool TutorialManager::HasCompletedUpgradeTutorialPart1() const {
    return GameManager::instance && GameManager::instance->hasCompletedUpgradeTutorial;
}

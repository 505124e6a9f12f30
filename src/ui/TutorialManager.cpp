#include "ui/TutorialManager.h"

#include "core/GameManager.h"

bool TutorialManager::HasCompletedTapTutorial() const {
    return GameManager::instance && GameManager::instance->hasCompletedTapTutorial;
}

#include "ui/TutorialManager.h"

#include "battle/QueueController.h"
#include "core/GameManager.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "ui/CanvasManager.h"

namespace {
GameManager* Gm() { return GameManager::instance.Get(); }
void SetState(GameState state) {
    if (GameManager* gm = Gm()) gm->SetGameState(state);
}
void SetActive(engine::GameObject* object, bool enable) {
    if (object) object->SetActive(enable);
}
void EnableOverlay(bool enable) {
    if (CanvasManager::instance) CanvasManager::instance->EnableTutorialScreenOverlay(enable);
}
// Moves `rect` under `parent` without a jump on screen, as the parent's last child.
void LiftUnder(engine::ui::RectTransform* rect, engine::Transform* parent) {
    if (!rect || !parent) return;
    rect->SetParent(parent, true);
    rect->gameObject->transform.SetAsLastSibling();
}
} // namespace

bool TutorialManager::HasCompletedTapTutorial() const { return Gm() && Gm()->hasCompletedTapTutorial; }

bool TutorialManager::HasCompletedMoraleTutorial() const { return Gm() && Gm()->hasCompletedMoraleTutorial; }

bool TutorialManager::HasCompletedUpgradeTutorialPart1() const {
    return HasCompletedUpgradeTutorialPart2() || hasCompletedUpgradeTutorialPart1;
}

bool TutorialManager::HasCompletedUpgradeTutorialPart2() const { return Gm() && Gm()->hasCompletedUpgradeTutorial; }

const CharacterData* TutorialManager::GetTutorialCharacterData() const {
    return hasCompletedTapTutorialPart1 ? enemyTutorialCharacterData : allyTutorialCharacterData;
}

void TutorialManager::EnableTapTutorialPart1() {
    SetActive(tapTutorialContainerPart1, true);
    SetState(GameState::TapTutorialPart1);
}

void TutorialManager::CompleteTapTutorialPart1() {
    SetActive(tapTutorialContainerPart1, false);
    SetState(GameState::TapTutorial);
    hasCompletedTapTutorialPart1 = true;
    if (QueueController* queue = QueueController::instance.Get()) queue->StartCoroutine(queue->SpawnTutorialCharacter());
}

void TutorialManager::EnableTapTutorialPart2() {
    SetActive(tapTutorialContainerPart2, true);
    SetState(GameState::TapTutorialPart2);
}

void TutorialManager::CompleteTapTutorial() {
    SetActive(tapTutorialContainerPart2, false);
    if (GameManager* gm = Gm()) gm->hasCompletedTapTutorial = true;
    if (QueueController::instance) QueueController::instance->EnableStartingProperties();
    if (CanvasManager::instance) CanvasManager::instance->EnableInGameButtons(true);
    SetState(GameState::InGame);
}

void TutorialManager::EnableMoraleTutorial() {
    EnableOverlay(true);
    if (CanvasManager::instance) LiftUnder(moraleContainer, &CanvasManager::instance->gameObject->transform);
    SetActive(moraleNotificationArrow, true);
    SetState(GameState::MoraleTutorial);
}

void TutorialManager::CompleteMoraleTutorial() {
    EnableOverlay(false);
    if (GameManager* gm = Gm()) gm->hasCompletedMoraleTutorial = true;
    if (CanvasManager::instance && CanvasManager::instance->hudContainerRectTransform)
        LiftUnder(moraleContainer, &CanvasManager::instance->hudContainerRectTransform->gameObject->transform);
    SetActive(moraleNotificationArrow, false);
}

void TutorialManager::EnableUpgradeTutorialPart1() {
    EnableOverlay(true);
    if (upgradeContainer) upgradeContainer->gameObject->transform.SetAsLastSibling();
    SetActive(upgradeNotificationArrow, true);
    SetState(GameState::UpgradeTutorialPart1);
}

void TutorialManager::EnableUpgradeTutorialPart2() {
    hasCompletedUpgradeTutorialPart1 = true;
    EnableOverlay(true);
    SetActive(upgradeNotificationArrow, false);
    if (upgradeContainer) upgradeContainer->gameObject->transform.SetAsFirstSibling();
    SetActive(upgradeTutorialContainerPart2, true);
    SetState(GameState::UpgradeTutorialPart2);
}

void TutorialManager::CompleteUpgradeTutorialPart2() {
    EnableOverlay(false);
    SetActive(upgradeTutorialContainerPart2, false);
    if (GameManager* gm = Gm()) gm->hasCompletedUpgradeTutorial = true;
}

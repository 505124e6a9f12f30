/*
 * Runs the tutorial steps by switching screens, the overlay, HUD element order and the game state
 * together. The tap tutorial goes from part 1 through a spawned character to part 2, and its
 * completion opens the way for the morale and upgrade tutorials. Those two start from plain play
 * and cover the HUD with the overlay, raising one element above it. Each ends by completion, which
 * sets a flag in GameManager, or by WithdrawHudTutorialStep, which sets none.
 */
#include "ui/TutorialManager.h"

#include "battle/QueueController.h"
#include "core/GameManager.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "ui/CanvasManager.h"

namespace {
// Null while there is no game manager; callers test it, and the completion queries then answer
// false.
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
    // The saved flag of part 2 implies part 1. Part 1 alone is remembered in this component, so a
    // new component starts again from part 1 if part 2 was never confirmed.
    return HasCompletedUpgradeTutorialPart2() || hasCompletedUpgradeTutorialPart1;
}

bool TutorialManager::HasCompletedUpgradeTutorialPart2() const { return Gm() && Gm()->hasCompletedUpgradeTutorial; }

const CharacterData* TutorialManager::GetTutorialCharacterData() const {
    // The ally comes first; once part 1 is completed, the enemy takes its place.
    return hasCompletedTapTutorialPart1 ? enemyTutorialCharacterData : allyTutorialCharacterData;
}

void TutorialManager::EnableTapTutorialPart1() {
    SetActive(tapTutorialContainerPart1, true);
    SetState(GameState::TapTutorialPart1);
}

void TutorialManager::CompleteTapTutorialPart1() {
    SetActive(tapTutorialContainerPart1, false);
    SetState(GameState::TapTutorial);
    // Set before the spawn starts, so GetTutorialCharacterData already answers with the enemy when
    // the coroutine runs.
    hasCompletedTapTutorialPart1 = true;
    if (QueueController* queue = QueueController::instance.Get()) queue->StartCoroutine(queue->SpawnTutorialCharacter());
}

void TutorialManager::EnableTapTutorialPart2() {
    SetActive(tapTutorialContainerPart2, true);
    SetState(GameState::TapTutorialPart2);
}

void TutorialManager::CompleteTapTutorial() {
    SetActive(tapTutorialContainerPart2, false);
    // Set before the state returns to InGame, so CanStartHudTutorial can hold as soon as play
    // begins.
    if (GameManager* gm = Gm()) gm->hasCompletedTapTutorial = true;
    if (QueueController::instance) QueueController::instance->EnableStartingProperties();
    if (CanvasManager::instance) CanvasManager::instance->EnableInGameButtons(true);
    SetState(GameState::InGame);
}

// The morale and upgrade tutorials point at HUD buttons that the tap tutorial hides, and stop a
// game that another step or panel may hold: they wait for plain play after the tap tutorial.
bool TutorialManager::CanStartHudTutorial() const {
    return HasCompletedTapTutorial() && Gm() && Gm()->gameState == GameState::InGame;
}

bool TutorialManager::IsUpgradeTutorialPart2Shown() const {
    return upgradeTutorialContainerPart2 && upgradeTutorialContainerPart2->activeSelf();
}

void TutorialManager::EnableMoraleTutorial() {
    if (!CanStartHudTutorial()) return;
    EnableOverlay(true);
    if (CanvasManager::instance && moraleContainer) {
        // Remember its place among the HUD's children: put back as the last one it would lie
        // over the overlay, where later steps and the countdown expect the HUD to be covered.
        if (!moraleHomeParent) {
            moraleHomeParent = moraleContainer->gameObject->transform.Parent();
            moraleHomeIndex = moraleContainer->gameObject->transform.GetSiblingIndex();
        }
        // The new parent is the canvas itself, and as its last child the container is drawn over
        // the overlay.
        LiftUnder(moraleContainer, &CanvasManager::instance->gameObject->transform);
    }
    SetActive(moraleNotificationArrow, true);
    SetState(GameState::MoraleTutorial);
}

// Sets no game state, unlike CompleteTapTutorial; leaving MoraleTutorial is up to other code.
void TutorialManager::CompleteMoraleTutorial() {
    EnableOverlay(false);
    if (GameManager* gm = Gm()) gm->hasCompletedMoraleTutorial = true;
    PutMoraleContainerBack();
    SetActive(moraleNotificationArrow, false);
}

// Back where it was before the lift; never lifted, it has not moved.
void TutorialManager::PutMoraleContainerBack() {
    if (moraleContainer && moraleHomeParent) {
        moraleContainer->SetParent(moraleHomeParent, true);
        // The index counts among the home parent's children, so it is set after the return to that
        // parent: a container lifted from index 2 goes back to index 2.
        moraleContainer->gameObject->transform.SetSiblingIndex(moraleHomeIndex);
        // Null marks the container as not lifted: a second call changes nothing, and the next lift
        // records its place afresh.
        moraleHomeParent = nullptr;
    }
}

void TutorialManager::EnableUpgradeTutorialPart1() {
    if (!CanStartHudTutorial()) return;
    EnableOverlay(true);
    // Unlike the morale container, this one keeps its parent and just moves to the end of its
    // siblings.
    if (upgradeContainer) upgradeContainer->gameObject->transform.SetAsLastSibling();
    SetActive(upgradeNotificationArrow, true);
    SetState(GameState::UpgradeTutorialPart1);
}

// Has no CanStartHudTutorial check, because it follows part 1, when the state is no longer InGame.
void TutorialManager::EnableUpgradeTutorialPart2() {
    hasCompletedUpgradeTutorialPart1 = true;
    EnableOverlay(true);
    SetActive(upgradeNotificationArrow, false);
    // Undoes part 1's raise, so the overlay covers the upgrade button while the part 2 screen is
    // up.
    if (upgradeContainer) upgradeContainer->gameObject->transform.SetAsFirstSibling();
    SetActive(upgradeTutorialContainerPart2, true);
    SetState(GameState::UpgradeTutorialPart2);
}

void TutorialManager::CompleteUpgradeTutorialPart2() {
    EnableOverlay(false);
    SetActive(upgradeTutorialContainerPart2, false);
    if (GameManager* gm = Gm()) gm->hasCompletedUpgradeTutorial = true;
}

// The current game state tells which step is showing, so call this before changing the state;
// afterwards the switch would miss the step and leave its overlay and pointer up.
void TutorialManager::WithdrawHudTutorialStep() {
    const GameManager* gm = Gm();
    if (!gm) return;
    switch (gm->gameState) {
    case GameState::MoraleTutorial:
        PutMoraleContainerBack();
        SetActive(moraleNotificationArrow, false);
        break;
    case GameState::UpgradeTutorialPart1:
        // Where part 2 would put it, under the overlay.
        if (upgradeContainer) upgradeContainer->gameObject->transform.SetAsFirstSibling();
        SetActive(upgradeNotificationArrow, false);
        break;
    // The part 1 flag stays set and GameManager's flag stays unset, so just part 2 remains to be
    // done.
    case GameState::UpgradeTutorialPart2: SetActive(upgradeTutorialContainerPart2, false); break;
    // Leaves the overlay alone, since in other states it does not belong to these steps.
    default: return;
    }
    EnableOverlay(false);
}

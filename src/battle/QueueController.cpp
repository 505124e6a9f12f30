/*
 * Runs the line of characters in front of the gate. Coroutines walk the first ones in, by the
 * tutorial's route or the ordinary one, and each later step removes the front, sends the rest one
 * waypoint on and may add a pooled character at the back. Shots and steps share jumpTimer, which
 * Update advances only during play and the two tap tutorial parts. The ordinary commands also wait
 * for hasSpawnedStartingCharacters, which the ordinary walk-in sets at its end.
 */
#include "battle/QueueController.h"

#include <algorithm>

#include "battle/CastleController.h"
#include "battle/CharacterBrain.h"
#include "battle/ObjectPooler.h"
#include "battle/WaveManager.h"
#include "core/GameManager.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Time.h"
#include "ui/CanvasManager.h"
#include "ui/TutorialManager.h"

bool QueueController::IsFirstInQueue(const CharacterBrain* character) const {
    return !charactersQueue.empty() && charactersQueue.front() == character;
}

// The test is strict: with an interval of 0.1, a timer at exactly 0.1 still refuses. An accepted
// command restarts the cool-down, so a queue step cannot follow a shot at once unless its caller
// ignores the timer.
void QueueController::AttackCharacter() {
    if (jumpTimer > settings->jumpInputInterval && hasSpawnedStartingCharacters) {
        if (CastleController::instance) CastleController::instance->ShootAtTarget();
        jumpTimer = 0;
    }
}

// ignoreJumpTimer waives only the cool-down; the starting characters must be in place either way.
void QueueController::MoveQueue(bool isAllowedToPass, bool ignoreJumpTimer) {
    if ((!ignoreJumpTimer && jumpTimer <= settings->jumpInputInterval) || !hasSpawnedStartingCharacters) return;
    isQueueMoving = true;
    // The front leaves first, so that everyone behind it has a new index when the walks are
    // ordered. The newcomer joins after that and gets no walk order from this step; it stands at
    // the last waypoint.
    DequeueCharacter(isAllowedToPass);
    MoveEveryCharacter();
    SpawnNewCharacter();
    jumpTimer = 0;
}

void QueueController::AttackTutorialCharacter() {
    if (jumpTimer > settings->jumpInputInterval) {
        if (CastleController::instance) CastleController::instance->ShootAtTarget();
        jumpTimer = 0;
    }
}

void QueueController::MoveTutorialQueue(bool isAllowedToPass, bool canSpawn) {
    // A step that spawns skips the cool-down, while one that does not spawn obeys it.
    // hasSpawnedStartingCharacters is not tested, because the tutorial walk-in leaves it false.
    if (!canSpawn && jumpTimer <= settings->jumpInputInterval) return;
    isQueueMoving = true;
    DequeueCharacter(isAllowedToPass);
    MoveEveryCharacter();
    if (canSpawn) SpawnNewCharacter();
    jumpTimer = 0;
}

// Opens AttackCharacter and MoveQueue for a line that came in by the tutorial walk-in, which
// neither sets the flag nor shows the arrow.
void QueueController::EnableStartingProperties() {
    hasSpawnedStartingCharacters = true;
    if (arrowPointer) arrowPointer->SetActive(true);
}

void QueueController::IncreaseJumpTimer() { jumpTimer += engine::Time::deltaTime(); }

void QueueController::MoveArrowPointer() {
    CharacterBrain* front = GetFirstInQueue();
    if (!arrowPointer || !front) return;
    arrowPointer->transform.SetPosition(front->transform().Position() + engine::Vec3{0, settings->pointerOffset, 0});
}

// In the other states the timer stands still, so a cool-down in progress resumes where it stopped.
void QueueController::Update() {
    if (!GameManager::instance) return;
    switch (GameManager::instance->gameState) {
    case GameState::InGame:
        IncreaseJumpTimer();
        MoveArrowPointer();
        break;
    case GameState::TapTutorialPart1:
    case GameState::TapTutorialPart2: IncreaseJumpTimer(); break;
    default: break;
    }
}

void QueueController::InitProperties() {
    // The tap tutorial's own queue takes over while that tutorial is not completed.
    if (TutorialManager::instance && !TutorialManager::instance->HasCompletedTapTutorial()) {
        // The walk-in starts from this scene's own state, at time scale 1, whatever the last
        // scene left (a game over before a restart stops time; a reload may leave a part's state).
        if (GameManager::instance) GameManager::instance->SetGameState(GameState::LoadingQueue);
        if (CanvasManager::instance) CanvasManager::instance->EnableInGameButtons(false);
        StartCoroutine(SpawnTutorialCharacter());
        return;
    }
    StartCoroutine(SpawnStartingCharacter());
}

// Character i walks to waypoint i, so the earliest one goes furthest, to the gate. The wait also
// follows the last character, so play begins one interval after it was placed.
engine::Sequence QueueController::SpawnStartingCharacter() {
    if (GameManager::instance) GameManager::instance->SetGameState(GameState::LoadingQueue);
    if (waypointsList.size() < 2) co_return;  // refused by the content loader; nothing to walk on
    const float spawnInterval = SpawnInterval();
    for (int i = 0; i < settings->charactersStartingNumber; ++i) {
        CharacterBrain* character = PlaceNewCharacter();
        if (character) MoveCharacter(character, i);
        co_await engine::WaitSeconds{spawnInterval};
    }
    hasSpawnedStartingCharacters = true;
    if (arrowPointer) arrowPointer->SetActive(true);
    if (GameManager::instance) GameManager::instance->SetGameState(GameState::InGame);
}

// The time to walk from place 1 to place 0: with x at 4 and 2 and a speed of 2, it is 1 second. It
// reads two waypoints without a test, so callers must make sure that both exist.
float QueueController::SpawnInterval() const {
    return (waypointsList[0]->transform.Position().x - waypointsList[1]->transform.Position().x) / settings->characterMoveSpeed;
}

// Sets no game state until its part begins, so its waits run at the time scale it found.
engine::Sequence QueueController::SpawnTutorialCharacter() {
    if (waypointsList.size() < 2) co_return;
    const float spawnInterval = SpawnInterval();
    for (int i = 0; i < settings->charactersStartingNumber; ++i) {
        const CharacterData* data = TutorialManager::instance ? TutorialManager::instance->GetTutorialCharacterData() : nullptr;
        CharacterBrain* character = PlaceNewCharacter(data);
        if (character) MoveCharacter(character, i);
        // Only the last character is marked for the tutorial, and the loop ends without a wait so
        // that the tutorial part starts as soon as it is placed.
        if (i == settings->charactersStartingNumber - 1) {
            if (character) character->SetTutorialCharacter();
            break;
        }
        co_await engine::WaitSeconds{spawnInterval};
    }
    if (!TutorialManager::instance) co_return;
    if (TutorialManager::instance->HasCompletedTapTutorialPart1())
        TutorialManager::instance->EnableTapTutorialPart2();
    else
        TutorialManager::instance->EnableTapTutorialPart1();
}

// lastInCharactersQueue names the latest to join. Removing characters does not change it, so it
// can name one that has already left the line.
void QueueController::EnqueueCharacter(CharacterBrain* character) {
    charactersQueue.push_back(character);
    lastInCharactersQueue = character;
}

void QueueController::DequeueCharacter(bool isAllowedToPass) {
    if (charactersQueue.empty()) return;
    CharacterBrain* front = charactersQueue.front();
    // The front is taken out before it is sent off, so whatever its first steps read from the
    // queue already shows the next character as first. Without permission to pass it only leaves
    // the line and gets no order here.
    charactersQueue.erase(charactersQueue.begin());
    if (isAllowedToPass) front->MoveToCastle(castleWaypoint);
}

// The position in the line is the waypoint index: once A has left A, B, C, then B goes to waypoint
// 0 and C to waypoint 1.
void QueueController::MoveEveryCharacter() {
    // On the line as it stood: a character's first steps may move the line again. The outer
    // step keeps its list in a member (no allocation); a nested one takes a copy.
    if (movingLine) {
        const std::vector<CharacterBrain*> line = charactersQueue;
        int i = 0;
        for (CharacterBrain* character : line) MoveCharacter(character, i++);
        return;
    }
    movingLine = true;
    moveOrder.assign(charactersQueue.begin(), charactersQueue.end());
    int i = 0;
    for (CharacterBrain* character : moveOrder) MoveCharacter(character, i++);
    movingLine = false;
}

void QueueController::MoveCharacter(CharacterBrain* character, int index) {
    // A character further back than the last waypoint gets no order and stays as it is.
    if (index < 0 || index >= static_cast<int>(waypointsList.size())) return;
    character->StartMoving(waypointsList[static_cast<size_t>(index)]);
}

void QueueController::SpawnNewCharacter() { PlaceNewCharacter(); }

engine::GameObject* QueueController::LastWaypoint() const {
    return waypointsList.empty() ? nullptr : waypointsList.back();
}

CharacterBrain* QueueController::PlaceNewCharacter(const CharacterData* data) {
    engine::GameObject* object =
        ObjectPooler::instance ? ObjectPooler::instance->GetPooledCharacter(CharacterID::DefaultCharacter) : nullptr;
    CharacterBrain* character = object ? object->GetComponent<CharacterBrain>() : nullptr;
    if (!character) {
        // The pool is sized never to run dry; say so loudly if it does.
        engine::Log::Error("The character pool ran dry: no character could join the queue");
        return nullptr;
    }
    // The pool hands the object out inactive, so its position, data and place in the line are all
    // set before SetActive lets it run.
    if (engine::GameObject* last = LastWaypoint()) object->transform.SetPosition(last->transform.Position());
    // Asking the wave manager advances its wave, boss and gold counters, so it must happen once
    // for each character placed. Characters with tutorial data leave those counters alone.
    if (data)
        character->SetCharacterData(data);
    else if (WaveManager::instance)
        character->SetCharacterData(WaveManager::instance->GetCharacterData());
    EnqueueCharacter(character);
    object->SetActive(true);
    // Pooled objects come back again and again; only the first placement adds one to the list,
    // which keeps its number fixed.
    if (std::find(numbered.begin(), numbered.end(), character) == numbered.end()) numbered.push_back(character);
    return character;
}

// Numbers start at 1, and 0 means that the character was never placed.
int QueueController::CharacterNumber(const CharacterBrain* character) const {
    auto it = std::find(numbered.begin(), numbered.end(), character);
    return it == numbered.end() ? 0 : static_cast<int>(it - numbered.begin()) + 1;
}

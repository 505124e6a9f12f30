#pragma once
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

namespace engine {
class GameObject;
}
class CharacterBrain;
struct CharacterData;

// The line of characters before the castle gate, front first, on the designer's waypoints
// (waypoint 0 is the place at the gate). One input cool-down covers both player commands and
// every queue step.
class QueueController : public engine::Component {
public:
    static inline engine::Ref<QueueController> instance;

    // Front first. A short line: a vector (front removal is a few moves) keeps its storage, where a
    // deque would allocate and free blocks as the line walks through it.
    std::vector<CharacterBrain*> charactersQueue;
    float characterMoveSpeed = 0;
    int charactersStartingNumber = 0;
    std::vector<engine::GameObject*> waypointsList;
    engine::GameObject* castleWaypoint = nullptr;
    engine::GameObject* arrowPointer = nullptr;
    float pointerOffset = 0;
    float jumpInputInterval = 0.1f;

    void AttackCharacter();
    void MoveQueue(bool isAllowedToPass, bool ignoreJumpTimer);

    // The tap tutorial's own line: its walk-in (the caller starts it), its queue step (no
    // "queue in place" test; a let-pass step places nobody) and its attack.
    engine::Sequence SpawnTutorialCharacter();
    void SpawnTutorialChars() { StartCoroutine(SpawnTutorialCharacter()); }
    void MoveTutorialQueue(bool isAllowedToPass, bool canSpawn);
    void AttackTutorialCharacter();

    CharacterBrain* GetFirstInQueue() const { return charactersQueue.empty() ? nullptr : charactersQueue.front(); }
    bool IsFirstInQueue(const CharacterBrain* character) const;
    const std::vector<CharacterBrain*>& GetCharactersQueue() const { return charactersQueue; }
    float GetMoveSpeed() const { return characterMoveSpeed; }
    void SetQueueMoveState(bool moving) { isQueueMoving = moving; }
    void EnableStartingProperties();
    CharacterBrain* GetLastInQueue() const { return lastInCharactersQueue; }
    bool IsLastInQueue(const CharacterBrain* character) const { return character == lastInCharactersQueue; }
    void ResetJumpTimer() { jumpTimer = 0; }
    void IncreaseJumpTimer();
    void MoveArrowPointer();

    float JumpTimer() const { return jumpTimer; }
    bool HasSpawnedStartingCharacters() const { return hasSpawnedStartingCharacters; }
    // The number a character object keeps for the whole run, in the order it was first placed.
    int CharacterNumber(const CharacterBrain* character) const;

    void Awake() override { instance = this; }
    void Start() override { InitProperties(); }
    void Update() override;

private:
    void InitProperties();
    engine::Sequence SpawnStartingCharacter();
    void EnqueueCharacter(CharacterBrain* character);
    void DequeueCharacter(bool isAllowedToPass);
    void MoveCharacter(CharacterBrain* character, int index);
    void MoveEveryCharacter();
    void SpawnNewCharacter();
    // Takes a pooled character, places it at the last waypoint with `data` (the wave table's
    // record when null) and activates it at the back of the line.
    CharacterBrain* PlaceNewCharacter(const CharacterData* data = nullptr);
    float SpawnInterval() const;
    engine::GameObject* LastWaypoint() const;

    float jumpTimer = 0;
    bool hasSpawnedStartingCharacters = false;
    bool isQueueMoving = false;
    CharacterBrain* lastInCharactersQueue = nullptr;
    std::vector<const CharacterBrain*> numbered;
    std::vector<CharacterBrain*> moveOrder;  // the line as it stood when a step began
    bool movingLine = false;
};

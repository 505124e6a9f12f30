#pragma once
#include <vector>

#include "core/SettingsTable.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"
#include "platform/runtime/Ref.h"

namespace engine {
class GameObject;
}
class CharacterBrain;
struct CharacterData;

// The queue's designer settings (the "queue" object of content/battle/battlefield.json). The
// scene places a point at each of the waypoints and at the castle waypoint.
struct QueueSettings {
    float characterMoveSpeed = 0;
    int charactersStartingNumber = 0;
    float jumpInputInterval = 0.1f;
    float pointerOffset = 0;
    std::vector<engine::Vec2> waypoints;  // waypoint 0 is the place at the gate
    engine::Vec2 castleWaypoint;

    static constexpr auto Fields() {
        using namespace settings;
        using S = QueueSettings;
        // The spawn interval is the walk from place 1 to place 0 at this speed.
        return Table(Key("characterMoveSpeed", &S::characterMoveSpeed).Above(0),
                     // The weapon and the pointer read the front character every frame, and the
                     // passive drop reads it right after a step removed the old front.
                     Key("charactersStartingNumber", &S::charactersStartingNumber).AtLeast(2),
                     Key("jumpInputInterval", &S::jumpInputInterval).Optional(),
                     Key("pointerOffset", &S::pointerOffset).Optional(),
                     Key("waypoints", &S::waypoints).Count(2, 1000), Key("castleWaypoint", &S::castleWaypoint));
    }
    static void Check(const QueueSettings& s, settings::Checker& check) {
        check.Check(static_cast<int>(s.waypoints.size()) >= s.charactersStartingNumber, "waypoints",
                    "must hold a place for each of the charactersStartingNumber characters");
        check.Check(s.waypoints.size() < 2 || s.waypoints[0].x > s.waypoints[1].x, "waypoints",
                    "must put place 0 (at the gate) to the right of place 1");
    }
};

// The line of characters before the castle gate, front first, on the designer's waypoints
// (waypoint 0 is the place at the gate). One input cool-down covers both player commands and
// every queue step.
class QueueController : public engine::Component {
public:
    static inline engine::Ref<QueueController> instance;

    // Front first. A short line: a vector (front removal is a few moves) keeps its storage, where a
    // deque would allocate and free blocks as the line walks through it.
    std::vector<CharacterBrain*> charactersQueue;
    const QueueSettings* settings = settings::Defaults<QueueSettings>();
    std::vector<engine::GameObject*> waypointsList;  // at the settings' waypoints
    engine::GameObject* castleWaypoint = nullptr;
    engine::GameObject* arrowPointer = nullptr;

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
    float GetMoveSpeed() const { return settings->characterMoveSpeed; }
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

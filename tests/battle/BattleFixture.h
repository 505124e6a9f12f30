/*
 * Builds a small battle in memory and drives it frame by frame, so that a test can read the state
 * of castle, queue and characters after a known number of steps. SetUp fills the two character
 * records, Build creates the objects and wires them together, and Frames advances the runtime in
 * fixed steps. The components point at the fixture's own settings and the wave table at its
 * records, so a test can still change them after Build. Values that Build assigns itself, such as
 * the castle's base health, must be changed after it. UntilInGame also needs Build first, because
 * it reads the game manager created there.
 */
#pragma once
#include <gtest/gtest.h>

#include "CharacterRecords.h"

#include "battle/BulletBrain.h"
#include "battle/CastleController.h"
#include "battle/CharacterBrain.h"
#include "battle/CharacterWeapon.h"
#include "battle/GameCharacterID.h"
#include "battle/GameObjectID.h"
#include "battle/ObjectPooler.h"
#include "battle/QueueController.h"
#include "battle/WaveManager.h"
#include "battle/WeaponBrain.h"
#include "core/CharacterData.h"
#include "core/GameManager.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Time.h"

// A small battlefield: three places at x = 3, 2, 1 (the gate at 3), a castle at x = 6 with its
// weapon, pools of characters and bullets, and a wave table of one kind of enemy.
class BattleFixture : public ::testing::Test {
protected:
    CharacterData enemy{Named("enemy")};
    CharacterData ally{Named("ally")};
    // The components' settings, as the content would give them.
    WeaponSettings weaponSettings;
    CastleSettings castleSettings;
    QueueSettings queueSettings;
    WaveSettings waveSettings;
    // Declared after the records and settings, so it is destroyed before them, while the data its
    // components point to still exists.
    engine::Runtime rt;
    // These five pointers are null until Build sets them.
    GameManager* gm = nullptr;
    QueueController* queue = nullptr;
    CastleController* castle = nullptr;
    WaveManager* waves = nullptr;
    ObjectPooler* pooler = nullptr;

    // 64 frames make one second, so a wait of 0.5 s is exactly 32 frames.
    static constexpr double kDt = 1.0 / 64;  // exact in binary, so timer sums are exact

    void SetUp() override {
        enemy.health = 50;
        enemy.damage = 10;
        enemy.charType = CharType::Enemy;
        ally.health = 30;
        ally.damage = 8;
        ally.charType = CharType::Ally;
    }

    // startingNumber sets both the starting characters and the waypoints, so each starting
    // character has a place of its own.
    void Build(int startingNumber = 3, float interval = 0.25f) {
        // Open until Build returns, so the components created here have their settings and
        // references before the scope closes.
        engine::BuildScope scope;
        gm = engine::CreateObject("GameManager")->AddComponent<GameManager>();
        engine::GameObject* castleObject = engine::CreateObject("Castle");
        castleObject->transform.localPosition = {6, 0, 0};
        engine::GameObject* weaponObject = engine::CreateObject("Weapon", castleObject);
        auto* weapon = weaponObject->AddComponent<WeaponBrain>();
        weaponSettings.timeToHitTarget = 0.25f;
        weapon->settings = &weaponSettings;
        castle = castleObject->AddComponent<CastleController>();
        castleSettings.baseHealth = 100;
        castleSettings.baseDamage = 25;
        castleSettings.damageOvertimeTimeInterval = 1;
        castle->settings = &castleSettings;
        castle->weapon = weapon;
        castle->castleTarget = engine::CreateObject("Target", castleObject);

        engine::GameObject* q = engine::CreateObject("Queue");
        queue = q->AddComponent<QueueController>();
        queueSettings.characterMoveSpeed = 10;
        queueSettings.charactersStartingNumber = startingNumber;
        queueSettings.jumpInputInterval = interval;
        queue->settings = &queueSettings;
        for (int i = 0; i < startingNumber; ++i) {
            engine::GameObject* p = engine::CreateObject("Waypoint" + std::to_string(i), q);
            p->transform.localPosition = {3.0f - static_cast<float>(i), 0, 0};
            queue->waypointsList.push_back(p);
        }
        queue->castleWaypoint = engine::CreateObject("CastleWaypoint", q);
        queue->castleWaypoint->transform.localPosition = {5, 0, 0};

        waves = engine::CreateObject("Waves")->AddComponent<WaveManager>();
        WaveSpawner wave;
        // At 1 each ordinary spawn is an enemy; a test that wants allies sets it to 0.
        wave.enemySpawnProbability = 1;
        wave.enemyCharacters = {{&enemy, 1}};
        wave.allyCharacters = {{&ally, 1}};
        waveSettings.waves = {wave};
        // Both limits lie far above what a test spawns, so bosses and periodic drops stay away
        // until a test lowers them.
        waveSettings.enemiesSpawnedUntilBoss = 1000;
        waveSettings.charactersSpawnedUntilDrop = 1000;
        waves->settings = &waveSettings;

        pooler = engine::CreateObject("Pooler")->AddComponent<ObjectPooler>();
        PooledCharacterTemplate character{CharacterID::DefaultCharacter, {}};
        character.prefab.name = "Character";
        // The recipe works on the root it is given, so each copy gets its own brain and its own
        // weapon child.
        character.prefab.build = [](engine::GameObject& root) {
            root.AddComponent<GameCharacterID>();
            auto* brain = root.AddComponent<CharacterBrain>();
            engine::GameObject* w = engine::CreateObject("Weapon", &root);
            brain->characterWeapon = w->AddComponent<CharacterWeapon>();
        };
        pooler->charactersToPool.push_back({character, {8, true}});
        PooledObjectTemplate bullet{ObjectID::Bullet, {}};
        bullet.prefab.name = "Bullet";
        bullet.prefab.build = [](engine::GameObject& root) {
            root.AddComponent<GameObjectID>(ObjectID::Bullet);
            root.AddComponent<BulletBrain>();
        };
        pooler->itemsToPool.push_back({bullet, {4, true}});
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) rt.Tick(kDt);
    }
    // Runs until the starting characters stand in line.
    void UntilInGame() {
        // The limit of 600 frames, 9.375 s, turns a start that never finishes into a failed
        // assertion instead of an endless loop.
        for (int i = 0; i < 600 && gm->gameState != GameState::InGame; ++i) Frames(1);
        ASSERT_EQ(gm->gameState, GameState::InGame);
    }
    // The numbers come in queue order, the front character first.
    std::vector<int> QueueIds() const {
        std::vector<int> ids;
        for (const CharacterBrain* c : queue->GetCharactersQueue()) ids.push_back(queue->CharacterNumber(c));
        return ids;
    }
};

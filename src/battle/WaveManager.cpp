/*
 * Picks the record for each character the queue asks for and keeps the run's counters. One
 * GetCharacterData call moves the wave, then the gold drop, then the boss count, and only then
 * chooses, so each call has lasting effects and is no mere query.
 */
#include "battle/WaveManager.h"

#include "battle/CastleController.h"
#include "battle/CharacterBrain.h"
#include "battle/QueueController.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Random.h"
#include "progression/GadgetManager.h"
#include "progression/ResourcesManager.h"

const CharacterData* WaveManager::GetCharacterData() {
    ManageWave();
    ManageGoldDrop();
    ++currentEnemiesSpawnedUntilBoss;
    // With a setting of 10, nine calls give normal characters and the tenth gives a boss, which
    // restarts the count.
    if (currentEnemiesSpawnedUntilBoss < settings->enemiesSpawnedUntilBoss) return ChooseNormal();
    return ChooseBoss();
}

void WaveManager::ManageWave() {
    const std::vector<WaveSpawner>& waves = settings->waves;
    ++currentWaveEnemiesSpawned;
    // With a total of 5, the fifth call already moves on, so that character is drawn from the next
    // wave.
    if (waves.empty() || currentWaveEnemiesSpawned < waves[static_cast<size_t>(currentWaveIndex)].totalEnemiesToSpawn)
        return;
    ++currentWaveIndex;
    currentWaveEnemiesSpawned = 0;
    // The last wave repeats, and each time it fills up the castle's damage increase is still
    // called.
    if (currentWaveIndex >= static_cast<int>(waves.size())) currentWaveIndex = static_cast<int>(waves.size()) - 1;
    if (CastleController::instance) CastleController::instance->IncreaseDamageOvertime();
}

void WaveManager::ManageGoldDrop() {
    ++currentCharactersSpawnedUntilDrop;
    if (currentCharactersSpawnedUntilDrop < settings->charactersSpawnedUntilDrop) return;
    // The count restarts even when no front character exists, so a missed drop is not made up
    // later.
    currentCharactersSpawnedUntilDrop = 0;
    if (!QueueController::instance || !ResourcesManager::instance) return;
    CharacterBrain* front = QueueController::instance->GetFirstInQueue();
    if (!front) return;
    const engine::Vec3 p = front->transform().Position();
    ResourcesManager::instance->ManageGold(1, {p.x, p.y});
}

const CharacterData* WaveManager::ChooseNormal() {
    const std::vector<WaveSpawner>& waves = settings->waves;
    if (waves.empty()) return nullptr;
    const WaveSpawner& wave = waves[static_cast<size_t>(currentWaveIndex)];
    float p = wave.enemySpawnProbability;
    if (GadgetManager::instance) p = GadgetManager::instance->ConvertCallForAidEnemySpawnModifier(p);
    const float r = engine::Random::Value();
    const std::vector<CharacterSpawner>& list = r < p ? wave.enemyCharacters : wave.allyCharacters;
    if (list.empty()) return nullptr;
    // Each entry gets its own roll, in order, and the last one takes what is left. Two entries at
    // 0.5 come out even: the second gets 0.25 by its roll and 0.25 as the fallback.
    for (const CharacterSpawner& entry : list) {
        const float v = engine::Random::Value();
        if (v < entry.spawnProbability) {
            if (entry.characterData) return entry.characterData;
            break;
        }
    }
    return list.back().characterData;
}

const CharacterData* WaveManager::ChooseBoss() {
    currentEnemiesSpawnedUntilBoss = 0;
    const std::vector<const CharacterData*>& bossesData = settings->bossesData;
    // The draw is made for every boss, though the first two ignore it and take entries 0 and 1.
    const int a = engine::Random::Range(0, static_cast<int>(bossesData.size()));
    const int k = bossSpawnCount++;
    const int index = k == 0 ? 0 : k == 1 ? 1 : a;
    if (index < 0 || index >= static_cast<int>(bossesData.size())) return nullptr;
    return bossesData[static_cast<size_t>(index)];
}

#pragma once
#include <vector>

#include "core/WaveSpawner.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

struct CharacterData;

// Chooses the kind of every character that joins the back of the queue: the wave table, the
// passive gold drop and the boss cadence.
class WaveManager : public engine::Component {
public:
    static inline engine::Ref<WaveManager> instance;

    std::vector<WaveSpawner> waves;
    int currentWaveIndex = 0;
    int currentWaveEnemiesSpawned = 0;
    std::vector<const CharacterData*> bossesData;
    int enemiesSpawnedUntilBoss = 0;
    int currentEnemiesSpawnedUntilBoss = 0;
    int bossSpawnCount = 0;
    int charactersSpawnedUntilDrop = 0;
    int currentCharactersSpawnedUntilDrop = 0;

    const CharacterData* GetCharacterData();
    int GetBossSpawnCount() const { return bossSpawnCount; }
    void ManageWave();
    void ManageGoldDrop();

    void Awake() override { instance = this; }

private:
    const CharacterData* ChooseNormal();
    const CharacterData* ChooseBoss();
};

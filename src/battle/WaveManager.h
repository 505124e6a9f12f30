#pragma once
#include <vector>

#include "core/SettingsTable.h"
#include "core/WaveSpawner.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

struct CharacterData;

// The wave table, the bosses and the two cadences (content/battle/waves.json). Characters are
// named by their records in content/battle/characters.json.
struct WaveSettings {
    std::vector<WaveSpawner> waves;
    std::vector<const CharacterData*> bossesData;
    int enemiesSpawnedUntilBoss = 0;
    int charactersSpawnedUntilDrop = 0;

    static constexpr auto Fields() {
        using namespace settings;
        using S = WaveSettings;
        return Table(Key("waves", &S::waves).Count(1, 1000),
                     // The first boss of a run is entry 0, the second entry 1.
                     Key("bosses", &S::bossesData).Count(2, 1000), Key("enemiesSpawnedUntilBoss", &S::enemiesSpawnedUntilBoss),
                     // The first starting character is chosen while the queue is still empty, and a
                     // drop reads the front character.
                     Key("charactersSpawnedUntilDrop", &S::charactersSpawnedUntilDrop).AtLeast(2));
    }
};

// Chooses the kind of every character that joins the back of the queue: the wave table, the
// passive gold drop and the boss cadence.
class WaveManager : public engine::Component {
public:
    static inline engine::Ref<WaveManager> instance;

    const WaveSettings* settings = settings::Defaults<WaveSettings>();
    int currentWaveIndex = 0;
    int currentWaveEnemiesSpawned = 0;
    int currentEnemiesSpawnedUntilBoss = 0;
    int bossSpawnCount = 0;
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

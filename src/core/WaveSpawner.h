#pragma once
#include <vector>

#include "core/CharacterSpawner.h"

// A designer row of the wave table.
struct WaveSpawner {
    int totalEnemiesToSpawn = 100;  // new characters the wave lasts, allies and bosses included
    float enemySpawnProbability = 0.5f;
    std::vector<CharacterSpawner> enemyCharacters;
    std::vector<CharacterSpawner> allyCharacters;
};

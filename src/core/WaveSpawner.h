#pragma once
#include <vector>

#include "core/CharacterSpawner.h"
#include "core/SettingsTable.h"

// A designer row of the wave table.
struct WaveSpawner {
    int totalEnemiesToSpawn = 100;  // new characters the wave lasts, allies and bosses included
    float enemySpawnProbability = 0.5f;
    std::vector<CharacterSpawner> enemyCharacters;
    std::vector<CharacterSpawner> allyCharacters;

    static constexpr auto Fields() {
        using namespace settings;
        using S = WaveSpawner;
        return Table(Key("totalEnemiesToSpawn", &S::totalEnemiesToSpawn).Optional(),
                     Key("enemySpawnProbability", &S::enemySpawnProbability).Optional().Between(0, 1),
                     Key("enemyCharacters", &S::enemyCharacters), Key("allyCharacters", &S::allyCharacters));
    }
    static void Check(const WaveSpawner& w, settings::Checker& check) {
        // The fallback of every choice is the list's last entry.
        for (const auto& [field, list] : {std::pair{"enemyCharacters", &w.enemyCharacters}, std::pair{"allyCharacters", &w.allyCharacters}})
            check.Check(!list->empty() && list->back().characterData, field, "must end in an entry with a character");
    }
};

#pragma once
#include "core/SettingsTable.h"

struct CharacterData;

// One entry of a wave's enemy or ally list: a kind of character and its chance when tried.
struct CharacterSpawner {
    const CharacterData* characterData = nullptr;
    float spawnProbability = 0;

    static constexpr auto Fields() {
        using namespace settings;
        return Table(Key("character", &CharacterSpawner::characterData).Optional(),
                     Key("spawnProbability", &CharacterSpawner::spawnProbability).Optional().Between(0, 1));
    }
};

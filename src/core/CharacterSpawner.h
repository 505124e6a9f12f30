#pragma once

struct CharacterData;

// One entry of a wave's enemy or ally list: a kind of character and its chance when tried.
struct CharacterSpawner {
    const CharacterData* characterData = nullptr;
    float spawnProbability = 0;
};

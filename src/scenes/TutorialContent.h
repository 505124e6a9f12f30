#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/CharacterData.h"

class GameContent;

// The tap tutorial's two characters (content/tutorial/tutorial.json). Each is read as a
// character of battle/characters.json is, and must be of its side, not attack and not be a boss.
struct TutorialContent {
    std::unique_ptr<CharacterData> allyCharacter;
    std::unique_ptr<CharacterData> enemyCharacter;

    // Always leaves both records (visible placeholders for what was refused); false, with every
    // problem logged and added to `problems` when given, when anything was refused.
    // Sprites are the content's being loaded.
    bool Load(const std::string& path, std::vector<std::string>* problems = nullptr);
};

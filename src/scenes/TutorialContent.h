#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/CharacterData.h"

class GameContent;

// The tap tutorial's two characters (content/tutorial/tutorial.json). A tutorial character
// does not attack; each is a plain character record otherwise.
struct TutorialContent {
    std::unique_ptr<CharacterData> allyCharacter;
    std::unique_ptr<CharacterData> enemyCharacter;

    // Always leaves both records (visible placeholders for what was refused); false, with every
    // problem logged and added to `problems` when given, when anything was refused.
    bool Load(const std::string& path, GameContent* content, std::vector<std::string>* problems = nullptr);
};

#include "scenes/GameContent.h"

#include "platform/runtime/Files.h"
#include "scenes/ContentReader.h"

const engine::Sprite* GameContent::Sprite(const std::string& name) { return sprites.Get(name).get(); }

void GameContent::Load(const std::string& directory) {
    using engine::Files;
    gameplayProblems.clear();
    mainMenuProblems.clear();
    castleWeapon.reset();
    sprites = engine::SpriteLibrary(Files::Combine(directory, "sprites"));
    // Every sprite a file names must exist: the loaders refuse one that does not.
    ContentReader::spriteExists = [this](const std::string& name) { return sprites.Has(name); };
    struct Reset {
        ~Reset() { ContentReader::spriteExists = nullptr; }
    } reset;
    BattleContent::Load(Files::Combine(directory, "battle"), this, battle, &gameplayProblems);
    ProgressionContent::Load(Files::Combine(directory, "progression"), this, progression, &gameplayProblems);
    upgradeTrees.Load(Files::Combine(directory, "ui/upgrade_trees.json"), this, &gameplayProblems);
    tutorial.Load(Files::Combine(directory, "tutorial/tutorial.json"), this, &gameplayProblems);
    // The menus' file holds the main menu's link and the revive offer's texts: both need it.
    std::vector<std::string> menuFile;
    menus.Load(Files::Combine(directory, "ui/menus.json"), &menuFile);
    gameplayProblems.insert(gameplayProblems.end(), menuFile.begin(), menuFile.end());
    mainMenuProblems.insert(mainMenuProblems.end(), menuFile.begin(), menuFile.end());
    sounds.LoadFile(Files::Combine(directory, "sounds/sounds.json"));
    EffectsContent::Load(Files::Combine(directory, "fx/effects.json"), &sounds, effects, &gameplayProblems);
}

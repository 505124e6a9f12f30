#include "scenes/GameContent.h"

#include "platform/runtime/Files.h"
#include "platform/runtime/Log.h"
#include "scenes/ContentReader.h"

const engine::Sprite* GameContent::Sprite(const std::string& name) { return sprites.Get(name).get(); }

void GameContent::Load(const std::string& directory) {
    LoadStart(directory);
    FinishLoad();
}

namespace {
// Every sprite a file names must exist: the loaders refuse one that does not.
template <class Read>
void WithSpriteCheck(engine::SpriteLibrary& sprites, Read read) {
    ContentReader::spriteExists = [&sprites](const std::string& name) { return sprites.Has(name); };
    ContentReader::spriteLookup = [&sprites](const std::string& name) { return sprites.Get(name); };
    struct Reset {
        ~Reset() {
            ContentReader::spriteExists = nullptr;
            ContentReader::spriteLookup = nullptr;
        }
    } reset;
    read();
}
} // namespace

void GameContent::LoadStart(const std::string& directory) {
    using engine::Files;
    gameplayProblems.clear();
    mainMenuProblems.clear();
    effectsProblems.clear();
    parts.clear();
    nextPart = 0;
    sprites = engine::SpriteLibrary(Files::Combine(directory, "sprites"));
    WithSpriteCheck(sprites, [&] {
        sounds.LoadFile(Files::Combine(directory, "sounds/sounds.json"));
        EffectsContent::Load(Files::Combine(directory, "fx/effects.json"), &sounds, effects, &effectsProblems);
    });

    auto read = [this](auto body) { parts.push_back([this, body] { WithSpriteCheck(sprites, body); }); };
    read([this, directory] { BattleContent::Load(Files::Combine(directory, "battle"), battle, &gameplayProblems); });
    read([this, directory] {
        ProgressionContent::Load(Files::Combine(directory, "progression"), progression, &gameplayProblems);
    });
    read([this, directory] {
        upgradeTrees.Load(Files::Combine(directory, "ui/upgrade_trees.json"), &gameplayProblems);
        if (const std::string repair = upgradeTrees.RepairProblem(battle.castle.baseRepairModifier); !repair.empty()) {
            engine::Log::Error(repair);
            gameplayProblems.push_back(repair);
        }
    });
    read([this, directory] { tutorial.Load(Files::Combine(directory, "tutorial/tutorial.json"), &gameplayProblems); });
    read([this, directory] {
        // The menus' file holds the main menu's link and the revive offer's texts: both need it.
        std::vector<std::string> menuFile;
        menus.Load(Files::Combine(directory, "ui/menus.json"), &menuFile);
        gameplayProblems.insert(gameplayProblems.end(), menuFile.begin(), menuFile.end());
        mainMenuProblems.insert(mainMenuProblems.end(), menuFile.begin(), menuFile.end());
        gameplayProblems.insert(gameplayProblems.end(), effectsProblems.begin(), effectsProblems.end());
    });
    // Every picture's file read while the loading screen is up, so none is first opened in play.
    for (const std::string& name : sprites.PictureNames())
        parts.push_back([this, name] { sprites.Get(name); });
}

void GameContent::RunNextPart() {
    if (nextPart >= parts.size()) return;
    // Counted first: a part that reads content never runs twice, whatever it does.
    parts[nextPart++]();
    if (IsLoaded()) {
        parts.clear();
        nextPart = 0;
    }
}

void GameContent::AddLoadSteps(engine::SceneLoadPlan& plan) {
    for (size_t i = nextPart; i < parts.size(); ++i) plan.Add([this] { RunNextPart(); });
}

void GameContent::FinishLoad() {
    while (!IsLoaded()) RunNextPart();
}

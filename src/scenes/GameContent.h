#pragma once
#include <memory>
#include <string>
#include <vector>

#include "battle/WeaponData.h"
#include "platform/audio/SoundSynth.h"
#include "platform/render/SpriteLibrary.h"
#include "progression/HighScoreData.h"
#include "scenes/BattleContent.h"
#include "scenes/EffectsSetup.h"
#include "scenes/GameSettings.h"
#include "scenes/MenuContent.h"
#include "scenes/ProgressionContent.h"
#include "scenes/TutorialContent.h"
#include "scenes/UpgradeTreesContent.h"

// The content the scenes are built from, loaded once at start-up. It owns every record it
// loaded, and the records the scenes make from them, for as long as it lives.
class GameContent {
public:
    GameSettings settings;
    engine::SpriteLibrary sprites;
    BattleContent battle;
    ProgressionContent progression;
    UpgradeTreesContent upgradeTrees;
    TutorialContent tutorial;
    MenuContent menus;
    EffectsContent effects;
    engine::SoundSynth sounds;
    std::string leaderboardId;  // the games service's one board: scores go to it and it is shown
    double gamesServiceTimeoutSeconds = 10;  // how long the game waits for a games-service answer
    std::unique_ptr<WeaponData> castleWeapon;  // made by the gameplay scene from `battle`
    HighScoreData highScore;  // the one record that loading and scoring write

    // Every refusal ("file: field 'x' why") in what each scene is built from. A scene with
    // one shows them and the way back instead of running with part of its managers.
    std::vector<std::string> gameplayProblems;
    std::vector<std::string> mainMenuProblems;

    GameContent() = default;
    GameContent(const GameContent&) = delete;
    GameContent& operator=(const GameContent&) = delete;

    // Reads every content file under `directory` (game.json aside: the settings are read
    // first, by the boot) through the loaders the scenes use.
    void Load(const std::string& directory);

    // A sprite by name (a visible placeholder when it is missing). The pointer lives as long as
    // the content.
    const engine::Sprite* Sprite(const std::string& name);
    std::shared_ptr<engine::Sprite> SharedSprite(const std::string& name) { return sprites.Get(name); }

    static GameContent* Current() { return current; }
    static void SetCurrent(GameContent* content) { current = content; }

private:
    static inline GameContent* current = nullptr;
};

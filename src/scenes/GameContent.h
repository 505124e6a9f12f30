#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/SoundSynth.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/runtime/SceneManager.h"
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
    GameSettings settings;  // content/game.json, read first, by the boot
    engine::SpriteLibrary sprites;
    BattleContent battle;
    ProgressionContent progression;
    UpgradeTreesContent upgradeTrees;
    TutorialContent tutorial;
    MenuContent menus;
    EffectsContent effects;
    engine::SoundSynth sounds;
    HighScoreData highScore;  // the one record that loading and scoring write

    // Every refusal ("file: field 'x' why") in what each scene is built from. A scene with
    // one shows them and the way back instead of running with part of its managers.
    std::vector<std::string> gameplayProblems;
    std::vector<std::string> mainMenuProblems;

    GameContent() = default;
    GameContent(const GameContent&) = delete;
    GameContent& operator=(const GameContent&) = delete;

    // Reads every content file under `directory` (game.json aside: the settings are read
    // first, by the boot) through the loaders the scenes use, and reads every picture's file.
    void Load(const std::string& directory);
    // The same in parts: LoadStart reads what the first scene needs before its first frame
    // (the sprite index, the sounds and the effects: the music plays from the start); the
    // rest is left as parts, each run by a step of a scene's load or all at once by FinishLoad.
    void LoadStart(const std::string& directory);
    // The parts that read content files, ahead of one part for each picture.
    static constexpr size_t kReadParts = 6;
    // One step per part not yet run; a step whose part was run meanwhile does nothing.
    void AddLoadSteps(engine::SceneLoadPlan& plan);
    void FinishLoad();
    bool IsLoaded() const { return nextPart >= parts.size(); }

    // A sprite by name (a visible placeholder when it is missing). The pointer lives as long as
    // the content.
    const engine::Sprite* Sprite(const std::string& name);
    std::shared_ptr<engine::Sprite> SharedSprite(const std::string& name) { return sprites.Get(name); }

    static GameContent* Current() { return current; }
    static void SetCurrent(GameContent* content) { current = content; }

private:
    void RunNextPart();
    // Every "UI Text" key the screens show and the content names has a text in every locale.
    void CheckTexts(const std::string& directory);

    std::vector<std::function<void()>> parts;  // what LoadStart left, in order
    size_t nextPart = 0;
    std::vector<std::string> effectsProblems;  // read first, listed after the others as before
    static inline GameContent* current = nullptr;
};

#pragma once
#include <string>
#include <vector>

#include "core/Enums.h"

// Designer settings of the scenes, read from content/game.json.
struct GameSettings {
    std::string introScene = "Intro";
    std::string loadingScene = "Loading";
    std::string mainMenuScene = "MainMenu";
    std::string gameplayScene = "Game";
    // Build order: index 0 is the first scene that is loaded.
    std::vector<std::string> buildOrder{"Intro", "Loading", "MainMenu", "Game"};
    // The state the game manager starts in, preset in the scenes: the first scene is still
    // loading the menu.
    GameState initialGameState = GameState::Loading;

    struct LoadingScreen {
        float descriptionDuration = 2.5f;
        // Real seconds the screen stays up at least when someone sees it (the window, the
        // page), however fast the load; headless runs load in their fixed frames.
        float minimumSeconds = 0;
        std::vector<std::string> descriptionsLocalizationKey{"KEY_TIP_1"};
        std::string nextSceneName = "MainMenu";
    } loadingScreen;

    struct Saving {
        std::string fileName = "gatehold.save";
        bool useEncryption = false;
        std::string encryptionCodeWord = "moat";
    } saving;
    // The phone platform the game behaves as (pause saves on Android).
    std::string platform = "Android";

    static constexpr float kMaxLoadingScreenSeconds = 10;

    // Reads the file; a missing or broken file, or a wrong field, is logged with the file and
    // field named, and the built-in values stand for what could not be read.
    static GameSettings Load(const std::string& path);
    static GameSettings Parse(const std::string& json, const std::string& sourceName);
};

#pragma once
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "core/LoadingManager.h"
#include "core/SettingsTable.h"
#include "persistence/DataPersistenceManager.h"

// Designer settings of the scenes, read from content/game.json: the game manager's scene names
// and start state, the build order, the save file, the platform and the loading screen.
struct GameSettings : GameManagerSettings {
    // Build order: index 0 is the first scene that is loaded.
    std::vector<std::string> buildOrder{"Intro", "Loading", "MainMenu", "Game"};
    SavingSettings saving;
    // The phone platform the game behaves as (pause saves on Android).
    std::string platform = "Android";
    LoadingScreenSettings loadingScreen;

    static bool KnownPlatform(const std::string& name);

    static constexpr auto Fields() {
        using namespace settings;
        using S = GameSettings;
        return Table(Key("scenes", +[](S& s) -> SceneNames& { return s; }).Optional(),
                     Key("buildOrder", &S::buildOrder).Optional().Count(1, 4),
                     Key("gameManager", +[](S& s) -> InitialGameState& { return s; }).Optional(),
                     Key("saving", &S::saving).Optional(),
                     Key("platform", &S::platform)
                         .Optional()
                         .Valid(KnownPlatform, "must be one of Android, IPhonePlayer, WindowsPlayer, OSXPlayer, "
                                               "LinuxPlayer or WebGLPlayer"),
                     Key("loadingScreen", &S::loadingScreen).Optional());
    }

    // Reads the file; a missing or broken file, or a wrong field, is logged with the file and
    // field named, and the built-in values stand for what could not be read.
    static GameSettings Load(const std::string& path);
    static GameSettings Parse(const std::string& json, const std::string& sourceName);
};

#include "scenes/GameScenes.h"

#include <map>

#include "core/ChangeSceneButton.h"
#include "core/GameIntroManager.h"
#include "core/GameManager.h"
#include "core/GameplayManager.h"
#include "core/LoadingManager.h"
#include "persistence/DataPersistenceManager.h"
#include "persistence/GPGSManager.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/Files.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/text/Localization.h"
#include "platform/ui/Text.h"
#include "progression/HighScoreData.h"

using engine::CreateObject;
using engine::GameObject;

namespace {

// The shared high-score record, as a designer asset: one for the whole application.
HighScoreData& SharedHighScore() {
    static HighScoreData record;
    return record;
}

// Every scene can be started on its own in the editor, so each brings a game manager; the
// duplicate rule keeps only the first.
void AddGameManager(const GameSettings& s) {
    GameObject* o = CreateObject("GameManager");
    auto* gm = o->AddComponent<GameManager>();
    gm->introScene = s.introScene;
    gm->loadingScene = s.loadingScene;
    gm->mainMenuScene = s.mainMenuScene;
    gm->gameplayScene = s.gameplayScene;
    gm->highScoreData = &SharedHighScore();
    gm->gameState = s.initialGameState;
}

void AddLoadingScreen(const GameSettings& s, bool loadOnEnable) {
    GameObject* canvas = CreateObject("LoadingCanvas");
    auto* loading = canvas->AddComponent<LoadingManager>();
    loading->loadingProgressText = CreateObject("LoadingProgressText", canvas)->AddComponent<engine::ui::Text>();
    loading->loadingDescriptionText = CreateObject("LoadingDescriptionText", canvas)->AddComponent<engine::ui::Text>();
    loading->descriptionDuration = s.loadingScreen.descriptionDuration;
    loading->descriptionsLocalizationKey = s.loadingScreen.descriptionsLocalizationKey;
    loading->nextSceneName = s.loadingScreen.nextSceneName;
    loading->loadOnEnable = loadOnEnable;
}

void BuildIntro(const GameSettings& s) {
    AddGameManager(s);
    GameObject* saving = CreateObject("DataPersistenceManager");
    auto* dpm = saving->AddComponent<DataPersistenceManager>();
    dpm->fileName = s.saving.fileName;
    dpm->useEncryption = s.saving.useEncryption;
    dpm->encryptionCodeWord = s.saving.encryptionCodeWord;
    CreateObject("GPGSManager")->AddComponent<GPGSManager>();
    CreateObject("GameIntroManager")->AddComponent<GameIntroManager>();
    AddLoadingScreen(s, false);
}

void BuildLoading(const GameSettings& s) {
    AddGameManager(s);
    AddLoadingScreen(s, true);
}

void BuildMainMenu(const GameSettings& s) {
    AddGameManager(s);
    GameObject* menu = CreateObject("MainMenu");
    CreateObject("PlayButton", menu)->AddComponent<ChangeSceneButton>();
}

void BuildGameplay(const GameSettings& s) {
    AddGameManager(s);
    CreateObject("GameplayManager")->AddComponent<GameplayManager>();
}

} // namespace

void RegisterGameScenes(const GameSettings& settings) {
    using Builder = void (*)(const GameSettings&);
    const std::map<std::string, Builder> builders{
        {settings.introScene, BuildIntro},
        {settings.loadingScene, BuildLoading},
        {settings.mainMenuScene, BuildMainMenu},
        {settings.gameplayScene, BuildGameplay},
    };
    for (const std::string& name : settings.buildOrder) {
        Builder build = builders.at(name);
        engine::SceneManager::Register(name, [build, settings](const engine::Scene&) { build(settings); });
    }
}

GameBoot::~GameBoot() {
    if (engine::games::GamesService::Current() == gamesService.get()) engine::games::GamesService::SetCurrent(nullptr);
}

std::unique_ptr<GameBoot> BootGame() {
    const std::string content = engine::Application::contentPath();
    auto boot = std::make_unique<GameBoot>();
    boot->settings = GameSettings::Load(engine::Files::Combine(content, "game.json"));
    engine::Application::SetPlatform(boot->settings.platform);
    engine::Localization::LoadFile(engine::Files::Combine(content, "text/ui_text.json"));
    engine::Localization::SelectStartupLocale();

    // The games service keeps its own directory beside the save file.
    boot->gamesService = std::make_unique<engine::games::LocalGamesService>(
        engine::Files::Combine(engine::Application::persistentDataPath(), "games-service"),
        engine::games::LocalGamesService::LoadSettings(engine::Files::Combine(content, "games_service.json")));
    engine::games::GamesService::SetCurrent(boot->gamesService.get());
    engine::games::LocalGamesService* service = boot->gamesService.get();
    engine::Runtime::Current().AddFrameHook([service] { service->Pump(); });

    RegisterGameScenes(boot->settings);
    engine::Runtime::Current().Boot();
    return boot;
}

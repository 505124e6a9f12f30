#include "scenes/GameScenes.h"

#include "platform/ui/Image.h"

#include <map>
#include <set>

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
#include "scenes/UiFactory.h"
#include "scenes/EffectsSetup.h"
#include "scenes/GameplayScene.h"
#include "scenes/MainMenuScene.h"
#include "scenes/ContentErrorScreen.h"
#include "scenes/MenuContent.h"
#include "platform/input/InputSystem.h"
#include "platform/games/LeaderboardScreen.h"
#include "platform/ui/EventSystem.h"
#include "platform/audio/AudioSystem.h"
#include "platform/runtime/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

using engine::CreateObject;
using engine::GameObject;

namespace {

// Every scene can be started on its own in the editor, so each brings a game manager; the
// duplicate rule keeps only the first.
void AddGameManager(const GameSettings& s) {
    GameObject* o = CreateObject("GameManager");
    auto* gm = o->AddComponent<GameManager>();
    gm->settings = &s;
    // The shared high-score record, a designer asset: one for the whole application.
    gm->highScoreData = GameContent::Current() ? &GameContent::Current()->highScore : nullptr;
}

const engine::Sprite* SpriteNamed(const std::string& name) {
    return GameContent::Current() ? GameContent::Current()->Sprite(name) : nullptr;
}

void AddLoadingScreen(const GameSettings& s, bool loadOnEnable) {
    using namespace uifactory;
    GameObject* canvas = uifactory::Canvas("LoadingCanvas", 100);
    auto* loading = canvas->AddComponent<LoadingManager>();
    uifactory::Image(Rect("LoadingBackground", canvas, Stretch(), {0, 0}), nullptr, {0.09f, 0.11f, 0.18f, 1});
    GameObject* title = Rect("LoadingTitle", canvas, {{0.05f, 0.66f}, {0.95f, 0.66f}, {0.5f, 0.5f}}, {0, 260});
    uifactory::Image(title, SpriteNamed("ui_title"), {1, 1, 1, 1}, false)->preserveAspect = true;
    // The texts span the screen's width less a margin, so a narrow screen wraps the tips.
    loading->loadingProgressText = uifactory::Text(
        Rect("LoadingProgressText", canvas, {{0.05f, 0.4f}, {0.95f, 0.4f}, {0.5f, 0.5f}}, {0, 110}), "", 64, {1, 1, 1, 1});
    loading->loadingDescriptionText =
        uifactory::Text(Rect("LoadingDescriptionText", canvas, {{0.05f, 0.24f}, {0.95f, 0.24f}, {0.5f, 0.5f}}, {0, 200}),
                        "", 40, {0.85f, 0.88f, 0.95f, 1});
    loading->settings = &s.loadingScreen;
    loading->loadOnEnable = loadOnEnable;
}

void BuildIntro(const GameSettings& s) {
    AddGameManager(s);
    GameObject* saving = CreateObject("DataPersistenceManager");
    auto* dpm = saving->AddComponent<DataPersistenceManager>();
    dpm->settings = &s.saving;
    auto* gpgs = CreateObject("GPGSManager")->AddComponent<GPGSManager>();
    // The games service's settings file holds the game's client settings too: one board.
    if (auto* service = engine::games::GamesService::Current()) gpgs->settings = &service->Client();
    CreateObject("GameIntroManager")->AddComponent<GameIntroManager>();
    if (GameContent::Current()) BuildPersistentAudio(*GameContent::Current());
    AddLoadingScreen(s, false);
}

void BuildLoading(const GameSettings& s) {
    AddGameManager(s);
    AddLoadingScreen(s, true);
}

void BuildMainMenu(const GameSettings& s) {
    AddGameManager(s);
    GameContent* content = GameContent::Current();
    if (!content) return;
    content->FinishLoad();  // loaded at once, not through the loading screen
    if (!content->mainMenuProblems.empty()) {
        BuildContentErrorScreen("The main menu could not be set up: its content was refused.", content->mainMenuProblems,
                                false);
        return;
    }
    BuildMainMenuScene(content, content->menus);
}

void BuildGameplay(const GameSettings& s) {
    AddGameManager(s);
    if (!GameContent::Current()) return;
    GameContent::Current()->FinishLoad();
    BuildGameplayScene(s, *GameContent::Current());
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
    // The scenes built from the content read what is left of it and rasterise every picture
    // while the screen before them is still up.
    const std::set<std::string> fromContent{settings.mainMenuScene, settings.gameplayScene};
    auto prepare = [](engine::SceneLoadPlan& plan) {
        if (GameContent::Current()) GameContent::Current()->AddLoadSteps(plan);
    };
    for (const std::string& name : settings.buildOrder) {
        Builder build = builders.at(name);
        engine::SceneManager::Register(name, [build, &settings](const engine::Scene&) { build(settings); },
                                       fromContent.count(name) ? engine::ScenePreparer(prepare) : nullptr);
    }
}

GameBoot::~GameBoot() {
    if (GameContent::Current() == content.get()) GameContent::SetCurrent(nullptr);
    if (engine::games::GamesService::Current() == gamesService.get()) engine::games::GamesService::SetCurrent(nullptr);
}

std::unique_ptr<GameBoot> BootGame(engine::games::AnswerScript answers) {
    const std::string content = engine::Application::contentPath();
    auto boot = std::make_unique<GameBoot>();
    boot->content = std::make_unique<GameContent>();
    boot->content->settings = GameSettings::Load(engine::Files::Combine(content, "game.json"));
    // The content holds the settings it was read with: the scenes' components point into them.
    const GameSettings& settings = boot->content->settings;
    GameContent::SetCurrent(boot->content.get());
    // The rest is read by the first scene's load, behind the loading screen.
    boot->content->LoadStart(content);

    // Taps reach the UI first; a tap that lands on UI is not the battlefield's, whatever its
    // button did (the battlefield also makes its own over-UI test).
    engine::InputSystem::Reset();
    engine::InputSystem::uiClickHook = [](engine::Vec2 p) { return engine::ui::EventSystem::Tap(p); };
    engine::Runtime::Current().AddFrameHook([] {
        engine::InputSystem::Dispatch();
        engine::AudioSystem::Update(engine::Time::unscaledDeltaTimeExact());
    });
    engine::Application::SetPlatform(settings.platform);
    engine::Localization::LoadDirectory(engine::Files::Combine(content, "text"));
    engine::Localization::SelectStartupLocale();

    // The games service keeps its own directory beside the save file.
    const auto serviceSettings =
        engine::games::LocalGamesService::LoadSettings(engine::Files::Combine(content, "games_service.json"));
    // One setting names the board: the scores go to the one that is shown (the game's manager
    // holds the service's client settings).
    boot->gamesService = std::make_unique<engine::games::LocalGamesService>(
        engine::Files::Combine(engine::Application::persistentDataPath(), "games-service"), serviceSettings);
    boot->gamesService->script = std::move(answers);
    engine::games::GamesService::SetCurrent(boot->gamesService.get());
    // The service's screen in the game's own look and language, as they are when it opens.
    boot->gamesService->onShowLeaderboard = [content = boot->content.get()](
                                                const std::vector<engine::games::LeaderboardEntry>& entries) {
        engine::games::LeaderboardScreen::Look look;
        look.panel = content->Sprite("ui_panel");
        look.closeButton = content->Sprite("ui_button_blue");
        look.ink = {0.16f, 0.12f, 0.1f, 1};
        look.title = LoadingManager::GetLocalizedText("MENU_LEADERBOARD_TITLE");
        look.empty = LoadingManager::GetLocalizedText("MENU_LEADERBOARD_EMPTY");
        look.close = LoadingManager::GetLocalizedText("HUD_CLOSE");
        engine::games::LeaderboardScreen::Show(entries, look);
    };
    engine::games::LocalGamesService* service = boot->gamesService.get();
    engine::Runtime::Current().AddFrameHook([service] { service->Pump(); });

    RegisterGameScenes(settings);
    engine::Runtime::Current().Boot();
    return boot;
}

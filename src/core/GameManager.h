#pragma once
#include <map>
#include <memory>
#include <string>

#include "core/Enums.h"
#include "core/SettingsTable.h"
#include "persistence/IDataPersistence.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/SceneManager.h"

struct HighScoreData;

// The names of the four scenes (the "scenes" object of content/game.json).
struct SceneNames {
    std::string introScene = "Intro";
    std::string loadingScene = "Loading";
    std::string mainMenuScene = "MainMenu";
    std::string gameplayScene = "Game";

    static constexpr auto Fields() {
        using namespace settings;
        using S = SceneNames;
        return Table(Key("intro", &S::introScene).Optional().NonEmpty(), Key("loading", &S::loadingScene).Optional().NonEmpty(),
                     Key("mainMenu", &S::mainMenuScene).Optional().NonEmpty(),
                     Key("gameplay", &S::gameplayScene).Optional().NonEmpty());
    }
};

// The state the game manager starts in (the "gameManager" object of content/game.json).
struct InitialGameState {
    GameState gameState = GameState::MainMenu;

    static constexpr auto Fields() {
        using namespace settings;
        return Table(Key("gameState", &InitialGameState::gameState).Optional());
    }
};

// The game manager's designer settings: the scene names and the state it starts in.
struct GameManagerSettings : SceneNames, InitialGameState {};

// The one manager that lives for the whole run of the application: the game state and the
// time scale that comes with it, the play-time counter, the scene names and scene changes,
// the locale choice and the saved tutorial flags.
class GameManager : public engine::Component, public IDataPersistence {
public:
    static inline engine::Ref<GameManager> instance;

    // Its scene names are read here by every other component that changes the scene.
    const GameManagerSettings* settings = settings::Defaults<GameManagerSettings>();
    GameState gameState = GameState::MainMenu;  // from the settings' start state when it wakes
    HighScoreData* highScoreData = nullptr;
    float totalPlaytime = 0;
    bool hasCompletedTapTutorial = false;
    bool hasCompletedUpgradeTutorial = false;
    bool hasCompletedMoraleTutorial = false;

    void SetGameState(GameState state);
    GameState GetGameState() const { return gameState; }
    void SetCustomTimeScale(float amount);
    void SlowMotion();
    // One scene change at a time: while a load this manager asked for runs, a further change,
    // a restart or the way to the menu is ignored (the later tap, as the player sees it). A run
    // (the gameplay scene) first waits for the first load of the save record.
    void ChangeScene(const std::string& scene);
    // A run waiting at the menu for the first load is a scene change already under way.
    bool IsChangingScene() const { return isRunWaitingForSave || (sceneLoad && !sceneLoad->isDone); }
    // A run asked for and not yet begun: waiting for the first load or its scene loading.
    bool IsRunStarting() const;

    // Play time as counted, in double so that long totals neither stall nor run fast;
    // totalPlaytime is its 32-bit value.
    double PlaytimeSeconds() const { return playtimeSeconds; }
    void SetPlaytime(float seconds);

    // The first load adds the saved play time to the time counted before it. A reload after it
    // (every later sign-in answer brings one, also mid-run) keeps what was reached since: the
    // larger high score and play time, and a flag set on either side.
    void LoadData(const GameData& gameData) override;
    void SaveData(GameData& gameData) override;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    void ResumeGame();
    void PauseGame();
    void OpenUpgradesPanel();
    void OpenMoralePanel();
    void EnableTimeScale(bool enable);
    void GoToMainMenu();
    void GameOver();
    void Restart();
    void OnSceneLoaded(const engine::Scene& scene, engine::LoadSceneMode mode);
    void UpdateLanguage();
    engine::Sequence LoadSceneSequence(std::string scene);
    engine::Sequence SlowMotionSequence();

    engine::Scene currentScene;
    std::shared_ptr<engine::AsyncOperation> sceneLoad;  // the last load asked for
    std::string sceneLoadName;
    std::map<std::string, std::string> languageMapping{{"English", "en"}, {"Portuguese", "pt"}};
    double playtimeSeconds = 0;
    int sceneLoadedToken = 0;
    bool hasLoadedSaveRecord = false;
    bool isRunWaitingForSave = false;
};

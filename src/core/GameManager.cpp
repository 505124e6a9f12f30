/*
 * Keeps the game state, the time scale, scene changes and play time together in one object that
 * outlives scene loads. A state request sets the time scale or starts a scene change; the change
 * runs as a coroutine over several frames, and the scene-loaded callback then brings the state in
 * line with the scene that arrived. The waiting flag and the last load operation tell whether a
 * change is under way, and requests are checked against them first. Saved progress comes in
 * through LoadData and goes out through SaveData.
 */
#include "core/GameManager.h"

#include <algorithm>

#include "core/LoadingManager.h"
#include "persistence/DataPersistenceManager.h"
#include "persistence/GPGSManager.h"
#include "persistence/GameData.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Time.h"
#include "platform/text/Localization.h"
#include "progression/HighScoreData.h"

using engine::Log;
using engine::Time;

void GameManager::Awake() {
    if (instance) {
        // A later scene brought a copy: the first one stays as it is, subscription included.
        engine::Destroy(gameObject);
        // Without this return the copy would take over the instance and subscribe a second time.
        return;
    }
    instance = this;
    gameState = settings->gameState;
    engine::DontDestroyOnLoad(gameObject);
    // The callback holds a bare pointer to this object, so OnDisable has to remove it by its
    // token.
    sceneLoadedToken = engine::SceneManager::SubscribeSceneLoaded(
        [this](const engine::Scene& scene, engine::LoadSceneMode mode) { OnSceneLoaded(scene, mode); });
}

void GameManager::Start() {
    if (LoadingManager::instance) {
        LoadingManager::instance->LoadNextScene(settings->mainMenuScene);
        UpdateLanguage();
    }
}

void GameManager::Update() {
    // Real seconds in full: a stall or a dragged window is time played too.
    playtimeSeconds += Time::realFrameTimeExact();
    // The sum is kept in double because a float stops growing: past 524,288 seconds, about six
    // days, its step is 0.0625, and adding a 0.016-second frame rounds away to nothing.
    totalPlaytime = static_cast<float>(playtimeSeconds);
}

void GameManager::OnDisable() {
    engine::SceneManager::UnsubscribeSceneLoaded(sceneLoadedToken);
    sceneLoadedToken = 0;
}

// Both values change together: Update derives the float from the double, so setting only the float
// would be undone at the next frame.
void GameManager::SetPlaytime(float seconds) {
    totalPlaytime = seconds;
    playtimeSeconds = seconds;
}

void GameManager::SetGameState(GameState state) {
    // The check comes before the assignment, so an ignored request leaves the state as it was.
    if ((state == GameState::MainMenu || state == GameState::Restart) && IsChangingScene()) {
        Log::Info(std::string(state == GameState::Restart ? "Restart" : "MainMenu") +
                  " is ignored: the scene is already changing to '" + sceneLoadName + "'");
        return;
    }
    gameState = state;
    switch (state) {
    case GameState::MainMenu: GoToMainMenu(); break;
    case GameState::LoadingQueue:
    case GameState::InGame:
    case GameState::TapTutorialPart1:
    case GameState::TapTutorialPart2: ResumeGame(); break;
    case GameState::Pause:
    case GameState::RewardedVideo:
    case GameState::Gadget:
    case GameState::MoraleTutorial:
    case GameState::UpgradeTutorialPart1:
    case GameState::UpgradeTutorialPart2:
    case GameState::Countdown: PauseGame(); break;
    case GameState::Upgrade: OpenUpgradesPanel(); break;
    case GameState::MoraleSystem: OpenMoralePanel(); break;
    case GameState::Restart: Restart(); break;
    case GameState::GameOver: GameOver(); break;
    // These states are recorded but leave the time scale alone.
    case GameState::Resume:
    case GameState::Loading:
    case GameState::TapTutorial:
    default: break;
    }
}

void GameManager::SetCustomTimeScale(float amount) { Time::SetTimeScale(amount); }

void GameManager::SlowMotion() { StartCoroutine(SlowMotionSequence()); }

engine::Sequence GameManager::SlowMotionSequence() {
    Time::SetTimeScale(0);
    // The wait counts real seconds, because game time stands still at scale 0. Afterwards the
    // scale becomes 1, whatever it was before.
    co_await engine::WaitRealSeconds{0.4};
    Time::SetTimeScale(1);
}

void GameManager::ResumeGame() { Time::SetTimeScale(1); }
void GameManager::PauseGame() { Time::SetTimeScale(0); }
void GameManager::OpenUpgradesPanel() { Time::SetTimeScale(0); }
void GameManager::OpenMoralePanel() { Time::SetTimeScale(0); }
void GameManager::EnableTimeScale(bool enable) { Time::SetTimeScale(enable ? 1.0f : 0.0f); }

void GameManager::GoToMainMenu() {
    Time::SetTimeScale(1);
    ChangeScene(settings->mainMenuScene);
}

void GameManager::GameOver() {
    Time::SetTimeScale(0);
    if (DataPersistenceManager::instance)
        DataPersistenceManager::instance->Save();
    else
        Log::Error("GameOver: there is no save manager, so the game was not saved");
}

// Narrower than IsChangingScene: while the menu loads, that one is true and this one false.
bool GameManager::IsRunStarting() const {
    return isRunWaitingForSave || (sceneLoad && !sceneLoad->isDone && sceneLoadName == settings->gameplayScene);
}

void GameManager::ChangeScene(const std::string& scene) {
    if (IsChangingScene()) {
        Log::Info("ChangeScene: '" + scene + "' is ignored: the scene is already changing to '" + sceneLoadName + "'");
        return;
    }
    StartCoroutine(LoadSceneSequence(scene));
}

// The name is taken by value because the coroutine outlives the call, and a reference could dangle
// after the first wait.
engine::Sequence GameManager::LoadSceneSequence(std::string scene) {
    // A run starts with the saved tutorials and best score in place: it waits at the menu for the
    // first load of the save record, which every games-service request it waits on bounds.
    auto saveLoading = [] {
        return DataPersistenceManager::instance && DataPersistenceManager::instance->IsFirstLoadPending();
    };
    if (scene == settings->gameplayScene && saveLoading()) {
        // No load exists during the wait, so this flag alone makes IsChangingScene true and turns
        // further requests away.
        isRunWaitingForSave = true;
        sceneLoadName = scene;
        Log::Info("The run starts once the save has loaded");
        while (saveLoading()) co_await engine::NextFrame{};
        // No wait lies between clearing the flag and asking for the load, so no other change can
        // slip in.
        isRunWaitingForSave = false;
    }
    auto operation = engine::SceneManager::LoadSceneAsync(scene);
    if (!operation) co_return;  // not a scene of the game: already logged
    sceneLoad = operation;
    sceneLoadName = scene;
    while (!operation->isDone) co_await engine::NextFrame{};
}

// This load is not kept in sceneLoad, so IsChangingScene does not report it.
void GameManager::Restart() { engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().buildIndex); }

void GameManager::OnSceneLoaded(const engine::Scene& /*scene*/, engine::LoadSceneMode /*mode*/) {
    currentScene = engine::SceneManager::GetActiveScene();
    const std::string& name = currentScene.name;
    if (name == settings->introScene) {
        if (GPGSManager::instance)
            GPGSManager::instance->InitGPGS();
        else
            Log::Error("InitGPGS: there is no games-service manager, so sign-in and the save load are skipped");
    } else if (name == settings->loadingScene) {
        gameState = GameState::Loading;
    } else if (name == settings->mainMenuScene) {
        // Assigned directly, since SetGameState would ask for the menu scene again.
        gameState = GameState::MainMenu;
    }
}

void GameManager::UpdateLanguage() {
    const std::string name = engine::Localization::SystemLanguage();
    auto mapped = languageMapping.find(name);
    // "Portuguese" gives "pt", and an unmapped language such as "French" gives "en". The "English"
    // entry must stay in the map, or at() throws.
    const std::string code = mapped != languageMapping.end() ? mapped->second : languageMapping.at("English");
    const auto& locales = engine::Localization::AvailableLocales();
    for (size_t i = 0; i < locales.size(); ++i) {
        if (locales[i].code == code) {
            engine::Localization::SelectLocale(i);
            return;
        }
    }
    // With no locale for the code the first one is used; with an empty list nothing is selected.
    if (!locales.empty()) engine::Localization::SelectLocale(0);
}

// With 30 seconds counted and 1000 saved, the first load gives 1030. If play has reached 1050 when
// a reload brings 1020, 1050 stays.
void GameManager::LoadData(const GameData& data) {
    if (!hasLoadedSaveRecord) {
        if (highScoreData) highScoreData->highestScore = data.highScore;
        // Nothing is saved before the first load, so the time counted until it is in no copy.
        playtimeSeconds += static_cast<double>(data.totalPlayTime);
        totalPlaytime = static_cast<float>(playtimeSeconds);
        hasLoadedSaveRecord = true;
        hasCompletedTapTutorial = data.hasCompletedTapTutorial;
        hasCompletedUpgradeTutorial = data.hasCompletedUpgradeTutorial;
        hasCompletedMoraleTutorial = data.hasCompletedMoraleTutorial;
        return;
    }
    if (highScoreData) highScoreData->highestScore = std::max(highScoreData->highestScore, data.highScore);
    if (static_cast<double>(data.totalPlayTime) > playtimeSeconds) SetPlaytime(data.totalPlayTime);
    hasCompletedTapTutorial = hasCompletedTapTutorial || data.hasCompletedTapTutorial;
    hasCompletedUpgradeTutorial = hasCompletedUpgradeTutorial || data.hasCompletedUpgradeTutorial;
    hasCompletedMoraleTutorial = hasCompletedMoraleTutorial || data.hasCompletedMoraleTutorial;
}

// Writes the float total; without a high-score record the score written is 0.
void GameManager::SaveData(GameData& data) {
    data.totalPlayTime = totalPlaytime;
    data.highScore = highScoreData ? highScoreData->highestScore : 0;
    data.hasCompletedTapTutorial = hasCompletedTapTutorial;
    data.hasCompletedUpgradeTutorial = hasCompletedUpgradeTutorial;
    data.hasCompletedMoraleTutorial = hasCompletedMoraleTutorial;
}

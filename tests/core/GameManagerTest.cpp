/*
 * Drives a GameManager through states and scene changes and checks its state, the time scale, the
 * play time and the scenes that loaded. Requests go in through SetGameState, ChangeScene or a
 * button, and rt.Tick then runs the frames in which the requested scene arrives. The manager is
 * reached through GameManager::instance because it outlives the scene that made it, while later
 * scenes bring a copy that removes itself. The time scale is global, so tests first give it a
 * telling value and then look for a change.
 */
#include <gtest/gtest.h>

#include <functional>

#include "core/ChangeSceneButton.h"
#include "core/GameIntroManager.h"
#include "core/GameManager.h"
#include "core/LoadingManager.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Time.h"
#include "platform/text/Localization.h"
#include "progression/HighScoreData.h"

using engine::SceneManager;
using engine::Time;

namespace {

// Four scenes as the game names them, each holding a game manager (as the real ones do), and a
// journal of which scenes have loaded.
class GameManagerTest : public ::testing::Test {
protected:
    // highScore and names stand before rt so that they outlive it: members are destroyed in
    // reverse order, and the managers hold pointers to both.
    HighScoreData highScore;
    GameManagerSettings names;  // Intro, Loading, the menu's name and Game
    std::vector<std::string> loads;
    engine::Runtime rt;

    void SetUp() override {
        // The order of registration gives the build index: Intro is 0, Loading 1, MainMenu 2, Game
        // 3 and Menu2 4. BootAt relies on it.
        for (const char* name : {"Intro", "Loading", "MainMenu", "Game", "Menu2"}) {
            SceneManager::Register(name, [this, name](const engine::Scene&) {
                auto* gm = engine::CreateObject("GameManager")->AddComponent<GameManager>();
                // Copied anew at each scene load, so a test that wants another menu sets
                // mainMenuName before the load; a value written only to names would be
                // overwritten.
                names.mainMenuScene = mainMenuName;
                gm->settings = &names;
                gm->highScoreData = &highScore;
                engine::CreateObject(std::string(name) + "Marker");
            });
        }
        SceneManager::SubscribeSceneLoaded(
            [this](const engine::Scene& s, engine::LoadSceneMode) { loads.push_back(s.name); });
    }
    // Loads by build index and runs one frame, so the manager exists and has had a frame when the
    // test begins.
    void BootAt(int buildIndex) {
        SceneManager::LoadScene(buildIndex);
        rt.Tick(1.0 / 60);
    }
    GameManager& Gm() { return *GameManager::instance; }
    // Gives up quietly after the limit, 30 frames or half a second by default, so a test that
    // depends on the arrival checks the active scene itself.
    void RunUntilLoaded(const std::string& name, int limit = 30) {
        for (int i = 0; i < limit && SceneManager::GetActiveScene().name != name; ++i) rt.Tick(1.0 / 60);
    }
    std::string mainMenuName = "MainMenu";
};

// One transition: the time scale set before the state is entered and the one expected after it.
struct StateCase {
    GameState state;
    float before;
    float after;
};

TEST_F(GameManagerTest, EveryGameStateBringsItsTimeScale) {
    BootAt(3);  // the gameplay scene: loading it sets no state
    // States listed with both 0 to 0 and 1 to 1, such as Resume and TapTutorial, leave the scale
    // alone; a single pair could not tell that from setting it.
    const StateCase cases[] = {
        {GameState::LoadingQueue, 0, 1},       {GameState::InGame, 0, 1},
        {GameState::Pause, 1, 0},              {GameState::Resume, 0, 0},
        {GameState::Resume, 1, 1},             {GameState::Upgrade, 1, 0},
        {GameState::Loading, 0, 0},            {GameState::Loading, 1, 1},
        {GameState::RewardedVideo, 1, 0},      {GameState::MoraleSystem, 1, 0},
        {GameState::Gadget, 1, 0},             {GameState::TapTutorial, 0, 0},
        {GameState::TapTutorial, 1, 1},        {GameState::TapTutorialPart1, 0, 1},
        {GameState::TapTutorialPart2, 0, 1},   {GameState::MoraleTutorial, 1, 0},
        {GameState::UpgradeTutorialPart1, 1, 0}, {GameState::UpgradeTutorialPart2, 1, 0},
        {GameState::Countdown, 1, 0},          {static_cast<GameState>(19), 0, 0},
        {static_cast<GameState>(42), 1, 1},
    };
    for (const StateCase& c : cases) {
        // Set afresh for each case, or the scale left by the case before would leak in.
        Time::SetTimeScale(c.before);
        Gm().SetGameState(c.state);
        EXPECT_EQ(Gm().gameState, c.state) << ToString(c.state);
        EXPECT_EQ(Time::timeScale(), c.after) << ToString(c.state) << " from " << c.before;
        EXPECT_EQ(SceneManager::GetActiveScene().name, "Game") << ToString(c.state) << " changes no scene";
    }
}

TEST_F(GameManagerTest, GameOverStopsTimeAndWithoutASaveManagerLogsOneError) {
    BootAt(3);
    // Opened after the boot, so only what the game over itself logs is counted.
    engine::LogCapture log;
    Gm().SetGameState(GameState::GameOver);
    EXPECT_EQ(Gm().gameState, GameState::GameOver);
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_EQ(log.Errors().size(), 1u);
}

TEST_F(GameManagerTest, RestartReloadsTheActiveSceneAtOnceAndKeepsTheTimeScale) {
    BootAt(3);
    Gm().SetGameState(GameState::GameOver);
    // The boot has already put "Game" in the journal.
    loads.clear();
    Gm().SetGameState(GameState::Restart);
    // No Tick comes between the request and this check: a restart loads within the call, unlike
    // ChangeScene.
    EXPECT_EQ(loads, std::vector<std::string>{"Game"});
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_EQ(Gm().gameState, GameState::Restart) << "the reloaded scene sets its own state";
}

TEST_F(GameManagerTest, MainMenuStateSetsScaleOneThenLoadsTheMenuNamedInTheField) {
    // Must come before BootAt, whose scene copies the name into the settings.
    mainMenuName = "Menu2";
    BootAt(3);
    // Pause brings the scale to 0, so the 1 seen below can only come from the MainMenu state.
    Gm().SetGameState(GameState::Pause);
    Gm().SetGameState(GameState::MainMenu);
    EXPECT_EQ(Time::timeScale(), 1) << "before the menu has loaded";
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Game");
    RunUntilLoaded("Menu2");
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Menu2");
    EXPECT_EQ(Gm().gameState, GameState::MainMenu);
}

// One scene change at a time: what is asked while a change runs is ignored, and once the scene
// has loaded the next change goes ahead.
TEST_F(GameManagerTest, WhileASceneLoadsAnotherChangeARestartOrTheMenuIsIgnored) {
    struct Case {
        const char* name;
        std::function<void(GameManager&)> second;
    };
    const Case cases[] = {
        {"a change", [](GameManager& gm) { gm.ChangeScene("Loading"); }},
        {"a restart", [](GameManager& gm) { gm.SetGameState(GameState::Restart); }},
        {"the menu", [](GameManager& gm) { gm.SetGameState(GameState::MainMenu); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BootAt(3);
        engine::LogCapture log;
        loads.clear();
        // Pause gives a state and a scale that neither a restart nor the menu would leave
        // untouched, so a request that slipped through would show.
        Gm().SetGameState(GameState::Pause);
        Gm().ChangeScene("Menu2");
        EXPECT_TRUE(Gm().IsChangingScene());
        c.second(Gm());
        EXPECT_EQ(Gm().gameState, GameState::Pause);
        EXPECT_EQ(Time::timeScale(), 0);
        EXPECT_TRUE(log.Contains("is ignored: the scene is already changing to 'Menu2'"));
        RunUntilLoaded("Menu2");
        // Ten more frames give a request that was queued instead of dropped the time to load its
        // scene and appear in the journal.
        for (int i = 0; i < 10; ++i) rt.Tick(1.0 / 60);
        EXPECT_EQ(loads, std::vector<std::string>{"Menu2"});
        EXPECT_FALSE(Gm().IsChangingScene());
        Gm().ChangeScene("Loading");
        RunUntilLoaded("Loading");
        EXPECT_EQ(SceneManager::GetActiveScene().name, "Loading") << "the next change goes ahead";
    }
}

TEST_F(GameManagerTest, SceneLoadedHandlerWritesLoadingAndMainMenuWithoutTouchingTime) {
    BootAt(3);
    struct Case {
        const char* scene;
        GameState expected;
    };
    for (Case c : {Case{"Loading", GameState::Loading}, Case{"MainMenu", GameState::MainMenu},
                   Case{"Game", GameState::Countdown}}) {
        // The state differs from what the Loading and MainMenu scenes write, and entering MainMenu
        // through SetGameState would raise the scale to 1. A scale still at 0 shows that the load
        // handler writes the state field alone. Game writes nothing, so Countdown stays.
        Gm().SetGameState(GameState::Countdown);  // time scale 0
        Gm().ChangeScene(c.scene);
        RunUntilLoaded(c.scene);
        ASSERT_EQ(SceneManager::GetActiveScene().name, c.scene);
        EXPECT_EQ(Gm().gameState, c.expected) << c.scene;
        EXPECT_EQ(Time::timeScale(), 0) << c.scene;
    }
}

TEST_F(GameManagerTest, IntroSceneWithoutAGamesServiceLogsOneErrorAndCarriesOn) {
    engine::LogCapture log;
    BootAt(0);
    EXPECT_EQ(log.Errors().size(), 1u);
    EXPECT_TRUE(GameManager::instance);
}

TEST_F(GameManagerTest, DuplicateManagerGoesAndLeavesTheFirstUntouched) {
    BootAt(3);
    GameManager* first = GameManager::instance.Get();
    // The flag, the state and the play time are marks by which the first manager is told from a
    // fresh one.
    first->hasCompletedTapTutorial = true;
    first->SetGameState(GameState::Pause);
    rt.Tick(1.0 / 60);
    const double played = first->PlaytimeSeconds();
    first->ChangeScene("Loading");  // that scene brings a second manager
    RunUntilLoaded("Loading");
    // One frame past the load, so the lookup by name runs after the duplicate's object has been
    // released.
    rt.Tick(1.0 / 60);
    EXPECT_EQ(GameManager::instance.Get(), first);
    EXPECT_EQ(rt.FindObject("GameManager")->GetComponent<GameManager>(), first) << "only one manager object is left";
    EXPECT_TRUE(first->hasCompletedTapTutorial);
    EXPECT_GT(first->PlaytimeSeconds(), played);
    // Its subscription survived the duplicate's removal: the next load still reaches it.
    first->ChangeScene("MainMenu");
    RunUntilLoaded("MainMenu");
    EXPECT_EQ(first->gameState, GameState::MainMenu);
}

TEST_F(GameManagerTest, PlayTimeGrowsByRealTimeInEveryStateAndDoesNotDriftOverLongTotals) {
    BootAt(3);
    // InGame runs at scale 1 and the other three at 0, so equal growth shows that the play time
    // ignores the scale.
    for (GameState s : {GameState::InGame, GameState::Pause, GameState::GameOver, GameState::Upgrade}) {
        Gm().SetGameState(s);
        const double before = Gm().PlaytimeSeconds();
        rt.Tick(0.1);
        EXPECT_DOUBLE_EQ(Gm().PlaytimeSeconds() - before, 0.1) << ToString(s);
    }
    // A stall counts in full; what moves in the world still takes the capped step.
    for (double stall : {0.5, 3.0}) {
        const double before = Gm().PlaytimeSeconds();
        rt.Tick(stall);
        EXPECT_DOUBLE_EQ(Gm().PlaytimeSeconds() - before, stall);
        // Both stalls are longer than the cap, so the frame's step equals the cap while the play
        // time takes the whole stall.
        EXPECT_DOUBLE_EQ(Time::unscaledDeltaTimeExact(), Time::maximumDeltaTime);
    }
    // At 80 hours a 32-bit float adds 1/60 s as 1/32 s; the counter must not.
    const float eightyHours = 80.0f * 3600.0f;
    // This is 288000 seconds, where neighbouring floats lie 1/32 apart. Adding 1/60 to a float 600
    // times would give 18.75 seconds instead of 10.
    Gm().SetPlaytime(eightyHours);
    for (int i = 0; i < 600; ++i) rt.Tick(1.0 / 60);
    EXPECT_NEAR(Gm().PlaytimeSeconds() - eightyHours, 10.0, 1e-6);
    // The float field can only hold the nearest multiple of 1/32, an error of up to 1/64 or about
    // 0.016, hence the wider tolerance.
    EXPECT_NEAR(Gm().totalPlaytime, eightyHours + 10.0f, 0.02f);
}

TEST_F(GameManagerTest, SlowMotionStopsTimeForFourTenthsOfARealSecond) {
    BootAt(3);
    Gm().SlowMotion();
    EXPECT_EQ(Time::timeScale(), 0);
    // 0.4 seconds are 24 frames of 1/60: after 23 time still stands, and the next frame releases
    // it. The wait has to run on real time, since scaled time is at 0.
    for (int i = 0; i < 23; ++i) rt.Tick(1.0 / 60);
    EXPECT_EQ(Time::timeScale(), 0);
    rt.Tick(1.0 / 60);
    EXPECT_EQ(Time::timeScale(), 1);
    Gm().SetCustomTimeScale(0.5f);
    EXPECT_EQ(Time::timeScale(), 0.5f);
}

TEST_F(GameManagerTest, UnknownSceneNameIsLoggedAndItsLoadEnds) {
    BootAt(3);
    engine::LogCapture log;
    Gm().ChangeScene("Nowhere");
    for (int i = 0; i < 10; ++i) rt.Tick(1.0 / 60);
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("Nowhere"), std::string::npos);
    // No sequence may be left waiting for a scene that will not come.
    EXPECT_EQ(rt.SequenceCount(), 0u);
}

TEST_F(GameManagerTest, SceneButtonGoesThroughTheStateOnlyForMainMenu) {
    BootAt(3);
    auto* button = engine::CreateObject("Button")->AddComponent<ChangeSceneButton>();
    Gm().SetGameState(GameState::Pause);
    button->ChangeScene("Loading");
    EXPECT_EQ(Gm().gameState, GameState::Pause);
    EXPECT_EQ(Time::timeScale(), 0);
    RunUntilLoaded("Loading");
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Loading");

    mainMenuName = "Menu2";
    // Both are set: the manager reads names now, and the next scene to load copies mainMenuName
    // over it.
    names.mainMenuScene = "Menu2";
    Gm().SetGameState(GameState::Pause);
    // The first button belonged to the scene just left, so a new one is made in this scene.
    auto* button2 = engine::CreateObject("Button")->AddComponent<ChangeSceneButton>();
    button2->ChangeScene("MainMenu");
    EXPECT_EQ(Gm().gameState, GameState::MainMenu);
    EXPECT_EQ(Time::timeScale(), 1);
    RunUntilLoaded("Menu2");
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Menu2") << "the field, not the argument, names the menu";
}

TEST_F(GameManagerTest, IntroLeadsToTheSceneNamedMainMenuWhateverTheField) {
    mainMenuName = "Menu2";
    BootAt(3);
    auto* intro = engine::CreateObject("Intro")->AddComponent<GameIntroManager>();
    // The object must survive the scene change it starts, or its sequence would go with the old
    // scene and the last check would prove nothing.
    engine::DontDestroyOnLoad(intro->gameObject);
    intro->StartLoadGameCoroutine();
    RunUntilLoaded("MainMenu");
    EXPECT_EQ(SceneManager::GetActiveScene().name, "MainMenu");
    rt.Tick(1.0 / 60);
    EXPECT_EQ(rt.SequenceCount(), 0u) << "the intro's sequence ends once the load is done";
}

} // namespace

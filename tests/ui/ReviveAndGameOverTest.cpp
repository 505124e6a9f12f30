/*
 * Takes the HUD from the castle's fall through the revive offer to either the countdown or game
 * over, then checks what the game over panel shows and sends to the leaderboard. The first fixture
 * fells a castle, answers the offer by button or by direct call, and lets frames pass until the
 * countdown hands play back. The second opens the panel directly over a score manager, a stored
 * best and a local games service. Both read the outcome from the shared game state, the time scale
 * and which objects are active, so the order of falls, answers and frames decides what each check
 * sees.
 */
#include <memory>
#include <set>

#include "battle/CastleController.h"
#include "core/LoadingManager.h"
#include "persistence/GPGSManager.h"
#include "persistence/TempDir.h"
#include "platform/games/LocalGamesService.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/Files.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Random.h"
#include "platform/text/Localization.h"
#include "platform/ui/Button.h"
#include "progression/HighScoreData.h"
#include "progression/ScoreManager.h"
#include "ui/Countdown.h"
#include "ui/GameOverPanel.h"
#include "ui/HudFixture.h"
#include "ui/RewardedPanel.h"

namespace {

// The gameplay canvas with a castle of 200 health standing before it.
class ReviveTest : public HudTest {
protected:
    CastleController* castle = nullptr;
    // The castle holds a pointer to this, so a change to baseHealth here is a change to the
    // castle's own settings.
    CastleSettings castleSettings;
    // Countdown texts for the tests that need their own; the other tests run on the settings the
    // HUD comes with.
    CountdownSettings steps;
    engine::LogCapture log;  // game over saves without a save manager, which is logged

    // The frame comes last so that the castle's first frame already finds its settings and the
    // health of 200.
    ReviveTest() {
        castle = rt.CreateObject("Castle")->AddComponent<CastleController>();
        castle->settings = &castleSettings;
        castleSettings.baseHealth = 200;
        Tick();
    }
    // 10000 is far above the 200 health, so one call fells the castle from any health it can have
    // here.
    void Fell() { castle->DamageCastle(10000, false); }
    Countdown& Cd() { return *Cm().countdown; }
    // Real time passes at the frame time whatever the time scale.
    void Seconds(double s) {
        // Adding 0.5 before the cast rounds to the nearest frame count, so a product a hair under
        // a whole number loses no frame. 1.2 seconds gives 24 frames of 0.05, and 0.5 gives 10.
        for (int i = 0; i < static_cast<int>(s * 20 + 0.5); ++i) Tick(0.05);
    }
};

TEST_F(ReviveTest, CountdownShowsEachTextForARealSecondWhileTimeStandsStill) {
    steps.countdownTexts = {"3", "2", "1"};
    Cd().settings = &steps;
    // Activating the object is what starts the countdown: the state, the stopped time and the
    // first text are checked before any frame has passed.
    Cd().gameObject->SetActive(true);
    EXPECT_EQ(Gm().gameState, GameState::Countdown);
    EXPECT_EQ(engine::Time::timeScale(), 0);
    EXPECT_TRUE(Cm().tutorialScreenOverlay->activeSelf());
    EXPECT_EQ(Cd().countdownText->text, "3");
    const char* expected[] = {"3", "2", "1"};
    for (int step = 0; step < 3; ++step) {
        SCOPED_TRACE(step);
        // Each text is read in the middle of its second, at 0.5, 1.5 and 2.5, so rounding in the
        // summed frame times cannot put a check on the wrong side of a change.
        Seconds(0.5);
        EXPECT_EQ(Cd().countdownText->text, expected[step]);
        EXPECT_EQ(Gm().gameState, GameState::Countdown);
        EXPECT_EQ(engine::Time::timeScale(), 0);
        Seconds(0.5);
    }
    // Sixty frames of 0.05 may add up to slightly less than 3, so one more frame makes sure the
    // last text's second is over.
    Tick(0.05);
    EXPECT_EQ(Gm().gameState, GameState::InGame);
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_FALSE(Cm().tutorialScreenOverlay->activeSelf());
    EXPECT_FALSE(Cd().gameObject->activeSelf());

    // The next activation starts again from the first text.
    Cd().gameObject->SetActive(true);
    EXPECT_EQ(Cd().countdownText->text, "3");
    // 24 frames reach 1.2 seconds, inside the second text's span from 1 to 2. Time left over from
    // the first run would show a later text.
    Seconds(1.2);
    EXPECT_EQ(Cd().countdownText->text, "2");
}

TEST_F(ReviveTest, ARevivalResumesTheStateOfTheFallAtTimeScale1WithNoPanelUp) {
    // The fall can come during the tap tutorial or between waves of play, so the countdown has to
    // return to the state it was given and not simply to InGame.
    const GameState states[] = {GameState::InGame, GameState::LoadingQueue, GameState::TapTutorialPart1,
                                GameState::TapTutorial, GameState::TapTutorialPart2};
    for (GameState state : states) {
        SCOPED_TRACE(ToString(state));
        // A castle that has been revived gets game over at its next fall, so reusing one would
        // fail the RewardedVideo check from the second state on.
        castle = rt.CreateObject("Castle")->AddComponent<CastleController>();  // one not yet revived
        castle->settings = &castleSettings;
        castleSettings.baseHealth = 200;
        // Set before the fall, because this is the state the revival must bring back.
        Gm().SetGameState(state);
        Tick();
        Fell();
        ASSERT_EQ(Gm().gameState, GameState::RewardedVideo);
        // The first argument closes the offer and the second accepts it, which starts the
        // countdown without a click on the button.
        Cm().EnableRewardedVideoPanel(false, true);
        ASSERT_EQ(Gm().gameState, GameState::Countdown);
        // The panel is activated directly because EnableMoralePanel is refused during the
        // countdown. The end of the countdown must still clear it.
        Cm().moralePanel->SetActive(true);  // however a panel came up meanwhile
        // 80 frames, enough to outlast the countdown the HUD comes with.
        Seconds(4);
        EXPECT_EQ(Gm().gameState, state);
        EXPECT_EQ(engine::Time::timeScale(), 1);
        EXPECT_FALSE(Cm().moralePanel->activeSelf());
        EXPECT_FALSE(Cm().screenOverlay->activeSelf());
    }
}

TEST_F(ReviveTest, CountdownWithoutTextsSaysSoAndReturnsToPlay) {
    // With an empty list there is no first text to show, so activation logs the problem and the
    // next frame goes straight back to play.
    steps.countdownTexts.clear();
    Cd().settings = &steps;
    Cd().gameObject->SetActive(true);
    EXPECT_TRUE(log.Contains("no countdown texts"));
    Tick();
    EXPECT_EQ(Gm().gameState, GameState::InGame);
    EXPECT_FALSE(Cd().gameObject->activeSelf());
}

// Follows one castle through both falls: the first brings the offer, the second goes directly to
// game over because HasRevived stays true.
TEST_F(ReviveTest, AcceptingHealsHalfThenCountsDownIntoPlayAndTheOfferNeverReturns) {
    Fell();
    EXPECT_EQ(Gm().gameState, GameState::RewardedVideo);
    EXPECT_EQ(engine::Time::timeScale(), 0);
    ASSERT_TRUE(Cm().rewardedVideoPanel->activeSelf());
    EXPECT_TRUE(Cm().rewardedVideoPanel->GetComponent<RewardedPanel>()->reviveButton->gameObject->activeSelf());

    // The click runs the button's own handler, so the wiring from button to canvas manager is
    // tested along with the result.
    ASSERT_TRUE(engine::ui::EventSystem::ClickButtonNamed("ReviveButton"));
    EXPECT_FALSE(Cm().rewardedVideoPanel->activeSelf());
    EXPECT_FALSE(Cm().screenOverlay->activeSelf());
    // Half of the base health of 200.
    EXPECT_FLOAT_EQ(castle->GetCastleHealth(), 100);
    EXPECT_FALSE(castle->IsCastleDestroyed());
    EXPECT_TRUE(castle->HasRevived());
    EXPECT_TRUE(Cd().gameObject->activeSelf());
    EXPECT_EQ(Gm().gameState, GameState::Countdown);
    // Compared with the first text in the settings, so this test holds whatever texts the HUD is
    // given.
    EXPECT_EQ(Cd().countdownText->text, Cd().settings->countdownTexts.front());

    // One second for each text plus 0.2, or four frames, of margin. Three texts would give 3.2
    // seconds, which is 64 frames.
    Seconds(static_cast<double>(Cd().settings->countdownTexts.size()) + 0.2);
    EXPECT_EQ(Gm().gameState, GameState::InGame);
    EXPECT_EQ(engine::Time::timeScale(), 1);

    Fell();
    EXPECT_FALSE(Cm().rewardedVideoPanel->activeSelf());
    EXPECT_TRUE(Cm().gameOverPanel->activeSelf());
    EXPECT_EQ(Gm().gameState, GameState::GameOver);
    EXPECT_EQ(engine::Time::timeScale(), 0);
}

// Declining swaps one panel for another: the screen overlay stays up for game over, time stays
// stopped and no health is given back.
TEST_F(ReviveTest, DecliningLeavesTheCastleFallenAndShowsGameOver) {
    Fell();
    ASSERT_TRUE(engine::ui::EventSystem::ClickButtonNamed("DeclineButton"));
    EXPECT_FALSE(Cm().rewardedVideoPanel->activeSelf());
    EXPECT_TRUE(Cm().screenOverlay->activeSelf());
    EXPECT_TRUE(Cm().gameOverPanel->activeSelf());
    EXPECT_FALSE(Cd().gameObject->activeSelf());
    EXPECT_EQ(castle->GetCastleHealth(), 0);
    EXPECT_TRUE(castle->IsCastleDestroyed());
    EXPECT_FALSE(castle->HasRevived());
    EXPECT_EQ(Gm().gameState, GameState::GameOver);
    EXPECT_EQ(engine::Time::timeScale(), 0);
}

TEST_F(ReviveTest, DescriptionIsDrawnFromTheKeysEachTimeTheOfferIsShown) {
    // The texts are loaded before the wanted set is built, since that set holds localized texts
    // and not keys.
    engine::Localization::LoadFile(engine::Files::Combine(engine::Application::contentPath(), "text/ui_text_menu.json"));
    auto& offer = *Cm().rewardedVideoPanel->GetComponent<RewardedPanel>();
    struct Case {
        std::vector<std::string> keys;
    };
    // With one key the text must be that one at each showing. With three, all of them must turn up
    // and nothing else may.
    const Case cases[] = {{{"REVIVE_DESCRIPTION_2"}}, {{"REVIVE_DESCRIPTION_1", "REVIVE_DESCRIPTION_2", "REVIVE_DESCRIPTION_3"}}};
    // A set seed makes the draws the same in each run of the test.
    engine::Random::InitState(5);
    RewardedPanelSettings descriptions;
    // The panel reads the keys through this pointer, so the loop can replace the list without
    // assigning the settings again.
    offer.settings = &descriptions;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys.size());
        descriptions.reviveDescriptionsLocalizationKey = c.keys;
        std::set<std::string> wanted, seen;
        for (const std::string& k : c.keys) wanted.insert(LoadingManager::GetLocalizedText(k));
        // If the three keys are drawn evenly, the chance that 60 draws miss one of them is below
        // one in a billion.
        for (int i = 0; i < 60; ++i) {
            Cm().EnableRewardedVideoPanel(true, false);
            seen.insert(offer.descriptionText->text);
            // Hidden directly, because closing through EnableRewardedVideoPanel would count as an
            // answer and lead on to the countdown or game over.
            Cm().rewardedVideoPanel->SetActive(false);
        }
        EXPECT_EQ(seen, wanted);
    }
}

// A score manager over a stored best, and a games service that answers the sign-in as told.
class GameOverTest : public HudTest {
protected:
    TempDir dir;
    // Kept outside the score manager, so the stored best survives when NewRun replaces the
    // manager.
    HighScoreData best;
    // The fixture owns the service, while GamesService is handed a plain pointer to it.
    std::unique_ptr<engine::games::LocalGamesService> service;
    ScoreManager* score = nullptr;
    engine::LogCapture log;

    GameOverTest() { NewRun(); }
    // Starts a run from zero by replacing the score manager, while the stored best carries over.
    void NewRun() {
        if (score) engine::Destroy(score->gameObject);
        score = rt.CreateObject("ScoreManager")->AddComponent<ScoreManager>();
        score->highScoreData = &best;
    }
    // The body runs before the members are destroyed, so the global pointer is cleared while the
    // service still exists.
    ~GameOverTest() override { engine::games::GamesService::SetCurrent(nullptr); }

    // The service has to be current before InitGPGS asks it to sign in. The answer then arrives
    // through Pump in the frames that follow, so the manager's sign-in state is settled on return.
    void SignIn(engine::games::SignInStatus answer) {
        engine::games::LocalGamesService::Settings s;
        s.signInAnswer = answer;
        service = std::make_unique<engine::games::LocalGamesService>(dir / "games-service", s);
        engine::games::GamesService::SetCurrent(service.get());
        // The hook looks up the service through the fixture at each frame, so it pumps whichever
        // one is held at that moment.
        rt.AddFrameHook([this] { service->Pump(); });
        rt.CreateObject("GPGSManager")->AddComponent<GPGSManager>()->InitGPGS();
        for (int i = 0; i < 10; ++i) Tick();
    }
    GameOverPanel& Panel() { return *Cm().gameOverPanel->GetComponent<GameOverPanel>(); }
};

TEST_F(GameOverTest, PanelShowsTheTitleScoreAndBestOfTheRun) {
    struct Case {
        int stored, run;
        const char* title;
        const char* scoreText;
        const char* bestText;
    };
    // Below, above and equal to the stored best. An equal score is no new record, so 300 against
    // 300 keeps the plain title.
    const Case cases[] = {
        {300, 250, "Score:", "250", "High Score: 300"},
        {300, 350, "New High Score!", "350", "High Score: 350"},
        {300, 300, "Score:", "300", "High Score: 300"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.run);
        // The best is set before the new manager is made, so the run starts against it.
        best.highestScore = c.stored;
        NewRun();
        score->IncreaseScore(c.run);
        Cm().EnableGameOverPanel(true);
        EXPECT_EQ(Gm().gameState, GameState::GameOver);
        EXPECT_EQ(Panel().scoreTitleText->text, c.title);
        EXPECT_EQ(Panel().scoreText->text, c.scoreText);
        EXPECT_EQ(Panel().highScoreText->text, c.bestText);
        Cm().EnableGameOverPanel(false);
    }
}

TEST_F(GameOverTest, TheScoreGoesToTheLeaderboardOnlyWhenSignedIn) {
    struct Case {
        engine::games::SignInStatus answer;
        size_t entries;
    };
    for (const Case& c : {Case{engine::games::SignInStatus::Success, 1}, Case{engine::games::SignInStatus::Canceled, 0}}) {
        SCOPED_TRACE(static_cast<int>(c.answer));
        // Clears what the service stored for the case before, so the entry count belongs to this
        // sign-in alone.
        std::filesystem::remove_all(dir.path / "games-service");
        SignIn(c.answer);
        // The score manager is kept between the cases, so the checks ask for its current score and
        // do not expect a fixed 420.
        score->IncreaseScore(420);
        Cm().EnableGameOverPanel(true);
        EXPECT_EQ(Panel().scoreText->text, std::to_string(score->GetCurrentScore()));
        const auto entries = service->Leaderboard("leaderboard_high_scores");
        ASSERT_EQ(entries.size(), c.entries);
        // The first entry may be read only when one is expected, since the canceled case leaves
        // the list empty.
        if (c.entries) {
            EXPECT_EQ(entries[0].score, score->GetCurrentScore());
        }
        Cm().EnableGameOverPanel(false);
        // The next case signs in with a manager of its own, so this one is removed and given a
        // frame to go.
        engine::Destroy(GPGSManager::instance->gameObject);
        Tick();
    }
}

TEST_F(GameOverTest, WithoutAScoreManagerThePanelSaysSoAndShowsZeros) {
    // The panel reaches both score and best through the manager, so without one it logs this and
    // falls back to zero for each.
    engine::Destroy(score->gameObject);
    Tick();
    Cm().EnableGameOverPanel(true);
    EXPECT_TRUE(log.Contains("no score manager"));
    EXPECT_EQ(Panel().scoreText->text, "0");
    EXPECT_EQ(Panel().highScoreText->text, "High Score: 0");
}

} // namespace

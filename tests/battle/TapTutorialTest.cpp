/*
 * Checks the tap tutorial from its walk-in to the hand-over to normal play. Part 1 is a line of
 * allies to let in, and letting in the marked last one starts part 2, a line of enemies to shoot.
 * Kills there bring in wave characters, and the last one sets the state to InGame. BuildTutorial
 * must run before Until, AllAre or CoolDown, which work on the game manager and queue it builds.
 */
#include "BattleFixture.h"

#include "ui/TutorialManager.h"

namespace {

// The small battlefield with a tutorial manager and the tap tutorial not yet done.
class TapTutorialTest : public BattleFixture {
protected:
    CharacterData tutorialAlly{Named("tutorial ally")};
    CharacterData tutorialEnemy{Named("tutorial enemy")};
    TutorialManager* tutorial = nullptr;

    // The manager keeps pointers to the fixture's own character data, and AllAre later compares by
    // those same addresses. The ally's 30 health is also the value a test reads back to show that
    // no shot hit it.
    void BuildTutorial(int startingNumber = 3) {
        tutorialAlly.health = 30;
        tutorialAlly.charType = CharType::Ally;
        tutorialEnemy.health = 25;  // one shot of the castle's 25
        tutorialEnemy.charType = CharType::Enemy;
        tutorial = rt.CreateObject("TutorialManager")->AddComponent<TutorialManager>();
        tutorial->allyTutorialCharacterData = &tutorialAlly;
        tutorial->enemyTutorialCharacterData = &tutorialEnemy;
        Build(startingNumber);
    }
    // Stops after 600 frames, about 9.4 s at 64 frames a second, so a state that is not reached
    // fails the test and does not hang it.
    void Until(GameState state) {
        for (int i = 0; i < 600 && gm->gameState != state; ++i) Frames(1);
        ASSERT_EQ(gm->gameState, state);
    }
    // True for an empty queue as well, so tests check the size or the ids beside it.
    bool AllAre(const CharacterData& data) const {
        for (const CharacterBrain* c : queue->GetCharactersQueue())
            if (c->GetCharacterData() != &data) return false;
        return true;
    }
    // Lets each command's cool-down pass.
    void CoolDown() { Frames(20); }
};

TEST_F(TapTutorialTest, Part1WalksInTutorialAlliesInItsOwnStateAndMarksTheLast) {
    BuildTutorial(3);
    // What an earlier scene may leave: a part's state, and time stopped by a game over.
    gm->SetGameState(GameState::TapTutorialPart2);
    // Both leftovers are set before the first frame, since that frame has to clear them.
    gm->SetCustomTimeScale(0);
    Frames(1);
    EXPECT_EQ(gm->gameState, GameState::LoadingQueue) << "the walk-in starts from this scene's own state";
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_EQ(queue->GetCharactersQueue().size(), 1u) << "the first ally comes at once";
    Until(GameState::TapTutorialPart1);
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_EQ(QueueIds(), (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(AllAre(tutorialAlly));
    EXPECT_TRUE(queue->GetLastInQueue()->isLastTutorialCharacter);
    EXPECT_FALSE(queue->GetFirstInQueue()->isLastTutorialCharacter);
    EXPECT_FALSE(queue->HasSpawnedStartingCharacters());
    // With the cool-down over, it cannot be the reason the two commands below are refused.
    CoolDown();
    const CharacterBrain* front = queue->GetFirstInQueue();
    queue->AttackCharacter();
    queue->MoveQueue(true, false);
    Frames(40);  // longer than a bullet's flight
    EXPECT_EQ(QueueIds(), (std::vector<int>{1, 2, 3})) << "the normal commands wait for the queue in place";
    EXPECT_FLOAT_EQ(front->currentHealth, 30) << "no bullet was fired";
}

TEST_F(TapTutorialTest, LettingAlliesInShrinksTheLineAndTheLastOneStartsPart2) {
    BuildTutorial(3);
    Until(GameState::TapTutorialPart1);
    CoolDown();
    queue->MoveTutorialQueue(true, false);
    EXPECT_EQ(QueueIds(), (std::vector<int>{2, 3})) << "nobody joins a let-pass step";
    EXPECT_EQ(queue->JumpTimer(), 0.0f);
    // Sent with no frame in between, so the timer is still 0 and the step is refused.
    queue->MoveTutorialQueue(true, false);
    EXPECT_EQ(QueueIds(), (std::vector<int>{2, 3})) << "the cool-down holds the tutorial step too";
    CoolDown();
    queue->MoveTutorialQueue(true, false);
    CoolDown();
    queue->MoveTutorialQueue(true, false);  // the marked ally goes in
    EXPECT_EQ(gm->gameState, GameState::TapTutorial);
    EXPECT_TRUE(tutorial->HasCompletedTapTutorialPart1());
    // The size is asserted first because AllAre would pass on an empty line.
    ASSERT_EQ(queue->GetCharactersQueue().size(), 1u) << "only the first part-2 enemy, placed at once";
    EXPECT_TRUE(AllAre(tutorialEnemy));
    Until(GameState::TapTutorialPart2);
    EXPECT_EQ(queue->GetCharactersQueue().size(), 3u);
    EXPECT_TRUE(AllAre(tutorialEnemy));
    EXPECT_TRUE(queue->GetLastInQueue()->isLastTutorialCharacter);
}

TEST_F(TapTutorialTest, KillsInPart2LetWaveCharactersJoinAndTheLastEndsTheTutorial) {
    BuildTutorial(3);
    Until(GameState::TapTutorialPart1);
    // Three allies, three let-ins: this plays part 1 through to its end.
    for (int i = 0; i < 3; ++i) {
        CoolDown();
        queue->MoveTutorialQueue(true, false);
    }
    Until(GameState::TapTutorialPart2);
    for (int kill = 1; kill <= 3; ++kill) {
        SCOPED_TRACE(kill);
        CoolDown();
        queue->AttackTutorialCharacter();
        EXPECT_EQ(queue->JumpTimer(), 0.0f);
        queue->AttackTutorialCharacter();  // refused: the cool-down
        Frames(20);                        // the one bullet lands
        ASSERT_EQ(queue->GetCharactersQueue().size(), 3u) << "a wave character joined";
        EXPECT_EQ(queue->GetLastInQueue()->GetCharacterData(), &enemy);
        // A kill takes one tutorial enemy from the front and adds one wave character at the back.
        // After the first kill two tutorial enemies remain, after the second one, and after the
        // third the line is all wave characters.
        EXPECT_EQ(queue->GetFirstInQueue()->GetCharacterData(), kill < 3 ? &tutorialEnemy : &enemy);
    }
    EXPECT_EQ(gm->gameState, GameState::InGame);
    EXPECT_TRUE(gm->hasCompletedTapTutorial);
    EXPECT_TRUE(queue->HasSpawnedStartingCharacters()) << "the queue is in place";
    EXPECT_TRUE(AllAre(enemy));
}

TEST_F(TapTutorialTest, TheTutorialStepIgnoresTheCoolDownOnlyWhenItPlacesACharacter) {
    BuildTutorial(3);
    Until(GameState::TapTutorialPart1);
    CoolDown();
    queue->MoveTutorialQueue(true, false);
    ASSERT_EQ(queue->JumpTimer(), 0.0f);
    // With neither flag set nobody is placed, so the running cool-down applies and the line stays
    // as it is.
    queue->MoveTutorialQueue(false, false);
    EXPECT_EQ(QueueIds(), (std::vector<int>{2, 3}));
    // The timer is still 0 here, yet the step is taken: character 2 leaves and the new character 4
    // joins behind 3.
    queue->MoveTutorialQueue(false, true);
    EXPECT_EQ(QueueIds(), (std::vector<int>{3, 4})) << "a death step goes at once and places one";
}

TEST_F(TapTutorialTest, ACompletedTutorialStartsTheNormalSequence) {
    tutorialAlly.charType = CharType::Ally;
    tutorial = rt.CreateObject("TutorialManager")->AddComponent<TutorialManager>();
    tutorial->allyTutorialCharacterData = &tutorialAlly;
    Build(3);
    // Set after Build, which makes the game manager, and before the first frame, in which the
    // starting sequence is chosen.
    gm->hasCompletedTapTutorial = true;
    Frames(1);
    EXPECT_EQ(gm->gameState, GameState::LoadingQueue);
    UntilInGame();
    EXPECT_TRUE(AllAre(enemy));
}

} // namespace

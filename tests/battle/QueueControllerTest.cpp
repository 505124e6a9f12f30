/*
 * Checks the character queue in normal play: the walk-in, the steps after a let-in or a kill, the
 * cool-down between commands and the shot at the front character. Tests build a battlefield, run
 * frames of 1/64 s until the state is InGame, then give commands and compare the ids in line,
 * numbered in order of arrival. A command is accepted only when the jump timer has passed the
 * interval, so most tests run some frames before giving one.
 */
#include "BattleFixture.h"

namespace {

TEST_F(BattleFixture, StartingSequencePlacesEachCharacterAndThenPlays) {
    Build(3);
    Frames(1);
    EXPECT_EQ(gm->gameState, GameState::LoadingQueue);
    EXPECT_EQ(queue->GetCharactersQueue().size(), 1u) << "the first character comes before the first update";
    UntilInGame();
    EXPECT_EQ(QueueIds(), (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(queue->HasSpawnedStartingCharacters());
    Frames(30);
    int i = 0;
    // Places are one unit apart with the front at x = 3, so three characters stand at 3, 2 and 1.
    for (const CharacterBrain* c : queue->GetCharactersQueue())
        EXPECT_FLOAT_EQ(c->transform().Position().x, 3.0f - static_cast<float>(i++)) << "each stands at its place";
}

TEST_F(BattleFixture, CommandsDuringTheStartingSequenceDoNothing) {
    Build(3);
    Frames(2);
    // Both kinds of step are tried, a let-in and a death; either would change the ids if it were
    // carried out.
    queue->MoveQueue(true, false);
    queue->MoveQueue(false, true);
    EXPECT_EQ(QueueIds(), (std::vector<int>{1}));
}

TEST_F(BattleFixture, QueueStepMovesEveryoneUpAndPlacesANewCharacterAtTheBack) {
    Build(3);
    UntilInGame();
    Frames(20);
    CharacterBrain* front = queue->GetFirstInQueue();
    queue->MoveQueue(true, false);
    EXPECT_EQ(QueueIds(), (std::vector<int>{2, 3, 4}));
    EXPECT_TRUE(front->isMovingToCastle);
    EXPECT_EQ(queue->JumpTimer(), 0.0f);
    CharacterBrain* newest = queue->GetLastInQueue();
    // The ids change at once, but the characters need these frames to walk to their new places.
    Frames(30);
    EXPECT_FLOAT_EQ(newest->transform().Position().x, 1.0f) << "the newest stands at the last place";
    EXPECT_FLOAT_EQ(queue->GetFirstInQueue()->transform().Position().x, 3.0f);
    EXPECT_FALSE(front->gameObject->activeSelf()) << "the let-in character left play on arrival";
}

TEST_F(BattleFixture, TheCoolDownRefusesACommandAtExactlyTheInterval) {
    Build(3, 0.25f);
    UntilInGame();
    Frames(64);
    queue->MoveQueue(true, false);  // accepted: the timer starts again from 0
    const CharacterBrain* front = queue->GetFirstInQueue();
    // 16 frames of 1/64 s are exactly 0.25 s, and binary floats hold both numbers without
    // rounding, so the timer can be compared for equality. One more frame makes 0.265625 s and the
    // command passes.
    Frames(16);
    ASSERT_EQ(queue->JumpTimer(), 0.25f);
    queue->MoveQueue(true, false);
    queue->AttackCharacter();
    EXPECT_EQ(queue->GetFirstInQueue(), front) << "equal to the interval is refused";
    EXPECT_EQ(queue->JumpTimer(), 0.25f) << "the refused attack did not reset the cool-down either";
    Frames(1);
    queue->MoveQueue(true, false);
    EXPECT_NE(queue->GetFirstInQueue(), front) << "more than the interval is accepted";
}

TEST_F(BattleFixture, TheCoolDownCountsOnlyInPlay) {
    Build(3);
    UntilInGame();
    queue->ResetJumpTimer();
    gm->SetGameState(GameState::Upgrade);  // time stops, and so does the cool-down
    // The state change stops time; with the scale put back to 1, only the state itself can hold
    // the timer at 0.
    engine::Time::SetTimeScale(1);
    Frames(64);
    EXPECT_EQ(queue->JumpTimer(), 0.0f);
    gm->SetGameState(GameState::TapTutorialPart1);
    Frames(4);
    EXPECT_FLOAT_EQ(queue->JumpTimer(), 4 / 64.0f);
}

TEST_F(BattleFixture, AKillStepsTheQueueAndResetsTheCoolDown) {
    Build(3);
    UntilInGame();
    Frames(64);
    CharacterBrain* front = queue->GetFirstInQueue();
    // Far more than the character's 50 health. The step happens inside this call, so the ids are
    // read with no frame run.
    front->TakeDamage(1000);
    EXPECT_EQ(QueueIds(), (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(queue->JumpTimer(), 0.0f);
    EXPECT_FALSE(front->gameObject->activeSelf()) << "with no fade it leaves play at once";
    front->TakeDamage(1000);
    EXPECT_EQ(QueueIds(), (std::vector<int>{2, 3, 4})) << "a hit on a character no longer first changes nothing";
}

TEST_F(BattleFixture, AnAttackFiresABulletThatHitsTheFrontAfterItsTime) {
    Build(3);
    UntilInGame();
    Frames(40);
    CharacterBrain* front = queue->GetFirstInQueue();
    queue->AttackCharacter();
    int frames = 0;
    // Counts frames until the health first changes; the limit of 100 ends the loop if no bullet
    // lands. One hit takes 25 of 50, so the front character survives and stays first.
    while (front->currentHealth == 50 && frames < 100) {
        Frames(1);
        ++frames;
    }
    EXPECT_FLOAT_EQ(front->currentHealth, 25);
    // 0.25 s at 64 frames a second, plus the frame that starts the bullet.
    EXPECT_NEAR(frames, 17, 1);
}

} // namespace

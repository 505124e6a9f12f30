#include "BattleFixture.h"

namespace {

TEST_F(BattleFixture, DefenceAbsorbsHitsButNotDamageOverTime) {
    Build(3);
    Frames(1);
    struct Case {
        float defense;
        float hit;
        bool overTime;
        float healthAfter;
    };
    const Case cases[] = {
        {3, 10, false, 93}, {3, 3, false, 100}, {3, 2, false, 100}, {100, 4, true, 96}, {0, 0.5f, false, 99.5f},
    };
    for (const Case& c : cases) {
        castle->baseDefense = c.defense;
        castle->UpdateCastleDefense();
        castle->UpdateHealth(false);  // back to full
        castle->DamageCastle(c.hit, c.overTime);
        EXPECT_FLOAT_EQ(castle->GetCastleHealth(), c.healthAfter) << c.hit << " against defence " << c.defense;
    }
}

TEST_F(BattleFixture, TheFirstFallAllowsOneReviveAndTheSecondIsFinal) {
    Build(3);
    Frames(1);
    castle->DamageCastle(100, false);
    EXPECT_EQ(castle->GetCastleHealth(), 0);
    EXPECT_TRUE(castle->IsCastleDestroyed());
    castle->DamageCastle(10, false);
    EXPECT_EQ(castle->GetCastleHealth(), 0) << "hits on a fallen castle are ignored";
    castle->Revive();
    EXPECT_FLOAT_EQ(castle->GetCastleHealth(), 50) << "half the maximum";
    EXPECT_FALSE(castle->IsCastleDestroyed());
    EXPECT_TRUE(castle->HasRevived());
    castle->DamageCastle(80, false);
    EXPECT_EQ(castle->GetCastleHealth(), 0);
    EXPECT_TRUE(castle->IsCastleDestroyed());
}

TEST_F(BattleFixture, HealingIsClampedAndAHealthUpgradeKeepsTheDistanceToTheMaximum) {
    Build(3);
    Frames(1);
    castle->DamageCastle(70, false);  // 30 of 100
    castle->HealCastle(20);
    EXPECT_FLOAT_EQ(castle->GetCastleHealth(), 50);
    castle->HealCastle(500);
    EXPECT_FLOAT_EQ(castle->GetCastleHealth(), 100);
    castle->DamageCastle(70, false);
    castle->baseHealth = 120;  // what the upgrade's conversion gives
    castle->UpdateHealth(true);
    EXPECT_FLOAT_EQ(castle->GetMaxHealth(), 120);
    EXPECT_FLOAT_EQ(castle->GetCastleHealth(), 50) << "30 + (120 - 100)";
}

TEST_F(BattleFixture, DamageOverTimeCountsOnlyInPlayAndLandsTheFrameAfterTheTimerRunsOut) {
    Build(3);
    castle->hasDamageOvertime = true;
    castle->baseDamageTakenOvertime = 5;
    castle->baseRepairModifier = 0.2f;
    castle->damageOvertimeTimeInterval = 0.5f;
    UntilInGame();
    const float start = castle->GetCastleHealth();
    Frames(32);  // 0.5 s counted: the timer is at 0
    EXPECT_EQ(castle->GetCastleHealth(), start);
    Frames(1);
    EXPECT_FLOAT_EQ(castle->GetCastleHealth(), start - 4) << "(1 - 0.2) x 5, no defence";
    gm->SetGameState(GameState::Pause);
    engine::Time::SetTimeScale(1);  // a paused state alone stops the count
    Frames(200);
    EXPECT_FLOAT_EQ(castle->GetCastleHealth(), start - 4);
    gm->SetGameState(GameState::InGame);
    Frames(33);
    EXPECT_FLOAT_EQ(castle->GetCastleHealth(), start - 8);
    castle->IncreaseDamageOvertime();
}

} // namespace

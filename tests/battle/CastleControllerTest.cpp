/*
 * Checks the castle's health arithmetic: hits against defence, falling and reviving, healing with
 * its clamp, a raised maximum, and damage over time with repair and morale. Each test builds the
 * battle, changes the castle's settings in place, then calls the controller or lets frames pass
 * and compares the health with a figure worked out by hand. Changed defence or base health is
 * followed by an explicit update call once the castle is running. The over-time tests need the
 * game in play, since their timer counts in no other state tried here.
 */
#include "BattleFixture.h"
#include "progression/GadgetManager.h"
#include "progression/MoraleManager.h"
#include "progression/UpgradeManager.h"

namespace {

// A direct hit costs the hit minus the defence, with zero as the floor: 10 against 3 takes 7 and
// leaves 93, while 3 and 2 against 3 take nothing. Damage over time skips the defence, so 4
// against 100 still takes 4.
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
        castleSettings.baseDefense = c.defense;
        // Recomputed after the setting changes, so that each row meets its own defence and not
        // that of the row before.
        castle->UpdateCastleDefense();
        castle->UpdateHealth(false);  // back to full
        castle->DamageCastle(c.hit, c.overTime);
        EXPECT_FLOAT_EQ(castle->GetCastleHealth(), c.healthAfter) << c.hit << " against defence " << c.defense;
    }
}

TEST_F(BattleFixture, TheFirstFallAllowsOneReviveAndTheSecondIsFinal) {
    Build(3);
    Frames(1);
    // A hit equal to the full health is enough: the castle counts as fallen at exactly 0.
    castle->DamageCastle(100, false);
    EXPECT_EQ(castle->GetCastleHealth(), 0);
    EXPECT_TRUE(castle->IsCastleDestroyed());
    castle->DamageCastle(10, false);
    EXPECT_EQ(castle->GetCastleHealth(), 0) << "hits on a fallen castle are ignored";
    castle->Revive();
    EXPECT_FLOAT_EQ(castle->GetCastleHealth(), 50) << "half the maximum";
    EXPECT_FALSE(castle->IsCastleDestroyed());
    EXPECT_TRUE(castle->HasRevived());
    // 80 against the revived 50 would give -30, but health stops at 0.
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
    castleSettings.baseHealth = 120;  // what the upgrade's conversion gives
    // With true the missing 70 points stay missing, 30 of 100 becoming 50 of 120; with false the
    // castle would be filled up.
    castle->UpdateHealth(true);
    EXPECT_FLOAT_EQ(castle->GetMaxHealth(), 120);
    EXPECT_FLOAT_EQ(castle->GetCastleHealth(), 50) << "30 + (120 - 100)";
}

TEST_F(BattleFixture, DamageOverTimeCountsOnlyInPlayAndLandsTheFrameAfterTheTimerRunsOut) {
    Build(3);
    castleSettings.hasDamageOvertime = true;
    castleSettings.baseDamageTakenOvertime = 5;
    castleSettings.baseRepairModifier = 0.2f;
    castleSettings.damageOvertimeTimeInterval = 0.5f;
    UntilInGame();
    const float start = castle->GetCastleHealth();
    // The tick needs a frame that finds the timer already at 0, so a full cycle takes 33 frames
    // and the health must still be unchanged after 32.
    Frames(32);  // 0.5 s counted: the timer is at 0
    EXPECT_EQ(castle->GetCastleHealth(), start);
    Frames(1);
    EXPECT_FLOAT_EQ(castle->GetCastleHealth(), start - 4) << "(1 - 0.2) x 5, no defence";
    gm->SetGameState(GameState::Pause);
    engine::Time::SetTimeScale(1);  // a paused state alone stops the count
    Frames(200);
    EXPECT_FLOAT_EQ(castle->GetCastleHealth(), start - 4);
    gm->SetGameState(GameState::InGame);
    // The timer restarted at the last tick and the pause counted nothing, so a whole cycle is due
    // again.
    Frames(33);
    EXPECT_FLOAT_EQ(castle->GetCastleHealth(), start - 8);
    castleSettings.damageOvertimeValueIncrease = 5;
    castle->IncreaseDamageOvertime();  // read when the next tick lands
    Frames(33);
    EXPECT_FLOAT_EQ(castle->GetCastleHealth(), start - 16) << "(1 - 0.2) x (5 + 5)";
}

// Morale scales each tick: (1 - repair) x damage x the modifier of the morale state.
TEST_F(BattleFixture, MoraleScalesTheOverTimeTickAndBelowZeroHoldsItsTimer) {
    Build(3);
    castleSettings.hasDamageOvertime = true;
    castleSettings.baseDamageTakenOvertime = 5;
    castleSettings.baseRepairModifier = 0.2f;
    castleSettings.damageOvertimeTimeInterval = 0.5f;
    MoraleManager* morale = nullptr;
    GadgetManager* gadgets = nullptr;
    {
        engine::BuildScope scope;
        // The declared thresholds 10, -5 and -15 and modifiers 0.5, 1, 2 and 3.
        morale = engine::CreateObject("MoraleManager")->AddComponent<MoraleManager>();
        gadgets = engine::CreateObject("Gadgets")->AddComponent<GadgetManager>();
    }
    UntilInGame();
    struct Case {
        int morale;
        float tick;
    };
    float health = castle->GetCastleHealth();
    // The plain tick is (1 - 0.2) x 5 = 4. Morale 0 keeps it at 4, -5 doubles it to 8, -15 triples
    // it to 12 and 10 halves it to 2. The rows sit on the thresholds themselves, so they also show
    // that a threshold counts as reached when morale equals it.
    for (Case c : {Case{0, 4}, Case{-5, 8}, Case{-15, 12}, Case{10, 2}}) {
        // IncreaseMorale takes a change, not a target: going from -5 to -15 passes -10.
        morale->IncreaseMorale(c.morale - morale->currentMorale);
        Frames(33);
        EXPECT_FLOAT_EQ(health - castle->GetCastleHealth(), c.tick) << "morale " << c.morale;
        health = castle->GetCastleHealth();
    }
    Frames(16);  // half an interval counted
    gadgets->isUnderBelowZeroGadgetEffect = true;
    // 200 frames would hold six full cycles, so a timer that still ran would show.
    Frames(200);
    EXPECT_FLOAT_EQ(castle->GetCastleHealth(), health) << "the timer stands while Below Zero is on";
    gadgets->isUnderBelowZeroGadgetEffect = false;
    // 16 frames before the hold and 16 after it make the 32 that bring the timer to 0; the tick, 4
    // x 0.5 = 2 at morale 10, lands one frame later.
    Frames(16);
    EXPECT_FLOAT_EQ(castle->GetCastleHealth(), health);
    Frames(1);
    EXPECT_FLOAT_EQ(castle->GetCastleHealth(), health - 2) << "it went on where it stopped";
}

TEST_F(BattleFixture, TheReviveHealsHalfTheMaximumThroughTheHealingUpgradeAndItsClamp) {
    Build(3);
    UpgradeManager* upgrades = nullptr;
    {
        engine::BuildScope scope;
        upgrades = engine::CreateObject("UpgradeManager")->AddComponent<UpgradeManager>();
    }
    // Set after Build, which writes 100, and before the first frame, so the castle starts with
    // 200.
    castleSettings.baseHealth = 200;
    Frames(1);
    struct Case {
        float healingModifier, healthAfter;
    };
    // Half of 200 is 100, multiplied by 1 + the modifier: 100, then 150, then 250, which the
    // maximum cuts to 200.
    for (Case c : {Case{0, 100}, Case{0.5f, 150}, Case{1.5f, 200}}) {
        upgrades->healingModifier = c.healingModifier;
        castle->DamageCastle(1000, false);
        ASSERT_TRUE(castle->IsCastleDestroyed());
        // Revive does not refuse a second call, and the loop relies on that to bring the castle
        // back three times.
        castle->Revive();
        EXPECT_FLOAT_EQ(castle->GetCastleHealth(), c.healthAfter) << "healing modifier " << c.healingModifier;
        EXPECT_FALSE(castle->IsCastleDestroyed());
        castle->HealCastle(500);  // back to full for the next case
    }
}

} // namespace

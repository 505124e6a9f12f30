/*
 * Checks how bosses scale with their number, how a melee attacker times its strikes, what follows
 * when a boss brings the castle down, and how one step along an arc is computed. The first three
 * use a built battle: records and settings go in before the calls or frames that read them, and
 * the frame counts are chosen to cover a wait, a clip or a walk. The arc needs no battle, since
 * its step depends on nothing but the arguments.
 */
#include "CharacterWorld.h"
#include "battle/ArcStep.h"
#include "platform/render/Animator.h"
#include "fx/DisableAnimatedObject.h"
#include "progression/GadgetData.h"
#include "progression/GadgetManager.h"
#include "progression/GadgetSlot.h"
#include "ui/CanvasManager.h"

#include <cmath>

namespace {

TEST_F(BattleFixture, BossesGrowWithEveryBossBeforeThem) {
    Build(3);
    CharacterData boss = Named("boss");
    boss.isBoss = true;
    boss.health = 100;
    boss.attackDamage = 10;
    boss.damage = 30;
    engine::BuildScope scope;
    auto* c = engine::CreateObject("c")->AddComponent<CharacterBrain>();
    CharacterTemplateSettings scaling;
    scaling.bossHealthIncreaseModifier = 0.5f;
    scaling.bossAttackDamageIncreaseModifier = 0.2f;
    // Assigned before SetCharacterData, which uses these modifiers to work out the boss's values.
    c->settings = &scaling;
    struct Case {
        int bossesHandedOut;
        float health, attackDamage, damage;
    };
    // Health and attack damage grow by their modifier for each boss before this one: for the
    // third, 100 x (1 + 0.5 x 2) = 200 and 10 x (1 + 0.2 x 2) = 14. Damage is not multiplied but
    // gets the same gain as attack damage, 30 + 4 = 34. A count of 0 goes one step below the base:
    // 50, 8 and 28.
    for (Case k : {Case{1, 100, 10, 30}, Case{2, 150, 12, 32}, Case{3, 200, 14, 34}, Case{0, 50, 8, 28}}) {
        waves->bossSpawnCount = k.bossesHandedOut;
        c->SetCharacterData(&boss);
        EXPECT_FLOAT_EQ(c->health, k.health) << k.bossesHandedOut;
        EXPECT_FLOAT_EQ(c->attackDamage, k.attackDamage) << k.bossesHandedOut;
        EXPECT_FLOAT_EQ(c->damage, k.damage) << k.bossesHandedOut;
    }
}

TEST_F(BattleFixture, TheMeleeAttackerStrikesOnlyAsFrontAndItsTimerStandsInTheCountdown) {
    enemy.attackType = AttackType::Melee;
    enemy.attackSpeed = 0.5f;
    enemy.attackDamage = 7;
    Build(3);
    // A slash template with its "Slash" clip, so the strike lands after the clip.
    PooledObjectTemplate slash{ObjectID::BossAttack, {}};
    slash.prefab.name = "Slash";
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->animationClips = {{"Slash", 0.25f, false}};
    // The controller is captured by value, so the copies share it and it lives as long as the
    // recipe does.
    slash.prefab.build = [controller](engine::GameObject& root) {
        root.AddComponent<GameObjectID>(ObjectID::BossAttack);
        auto* animator = root.AddComponent<engine::Animator>();
        animator->runtimeAnimatorController = controller;
        auto* disable = root.AddComponent<DisableAnimatedObject>();
        // The strike's object depends on this event to return to its pool; each copy binds its own
        // component.
        animator->BindClipEndEvent("Slash", [disable] { disable->DisabledObject(); });
    };
    // Added after the build and before the first frame runs, so the template is there when play
    // begins.
    pooler->itemsToPool.push_back({slash, 0, true});
    UntilInGame();
    queue->GetFirstInQueue()->TakeDamage(1000);  // the new front gets its order and starts its attack loop
    const float start = castle->GetCastleHealth();
    // 0.5 s of waiting is 32 frames and the 0.25 s clip is 16. A second strike would need another
    // full wait, and three attackers striking together would cost 21 instead of 7.
    Frames(32 + 16 + 2);  // the wait, the clip and a frame either side
    EXPECT_FLOAT_EQ(castle->GetCastleHealth(), start - 7) << "one strike from the front only";
    int slashesShown = 0;
    for (engine::GameObject* o : pooler->pooledObjects)
        if (o->GetComponent<DisableAnimatedObject>()) slashesShown += o->activeSelf();
    EXPECT_EQ(slashesShown, 0) << "the slash went back to its pool at the end of its clip";
    gm->SetGameState(GameState::Countdown);
    // With time running, the state alone has to hold the attack timer; 200 frames would otherwise
    // be enough for several strikes.
    engine::Time::SetTimeScale(1);
    Frames(200);
    EXPECT_FLOAT_EQ(castle->GetCastleHealth(), start - 7) << "no strike during the countdown";
}

TEST_F(CharacterWorld, ABossWhoseArrivalBringsTheCastleDownDropsGoldInsteadOfOfferingAGadget) {
    CharacterData boss = Named("boss");
    boss.isBoss = true;
    boss.health = 100;
    boss.damage = 1000;
    boss.charType = CharType::Enemy;
    boss.goldDropAmount = 15;
    GadgetData gadget;
    {
        engine::BuildScope scope;
        BuildWorld(3);
        // The boss's damage of 1000 is far more than the castle can have left, so its arrival is
        // certain to be the fall.
        waveSettings.bossesData = {&boss, &boss};
        waveSettings.enemiesSpawnedUntilBoss = 4;  // the fourth character is a boss
        auto* gadgets = engine::CreateObject("Gadgets")->AddComponent<GadgetManager>();
        gadgets->gadgetsPool = {&gadget};
        gadgets->gadgetSlots = {engine::CreateObject("Slot")->AddComponent<GadgetSlot>()};
        engine::CreateObject("Canvas")->AddComponent<CanvasManager>();
    }
    UntilInGame();
    Frames(20);
    queue->MoveQueue(true, false);  // the boss joins at the back
    // Two more let-ins bring the boss to the front. Each of the three enemies costs the castle 10
    // on arrival, so it still stands at 70 when the boss's turn comes.
    for (int i = 0; i < 2; ++i) {
        Frames(20);
        queue->MoveQueue(true, false);
    }
    ASSERT_TRUE(queue->GetFirstInQueue()->isBoss);
    Frames(20);
    queue->MoveQueue(true, false);  // the boss walks in and the castle falls on its arrival
    Frames(60);
    EXPECT_TRUE(castle->IsCastleDestroyed());
    EXPECT_EQ(gm->gameState, GameState::RewardedVideo) << "the revive offer stays; no gadget choice over it";
    // The slot was free, so a gadget could have been offered; it must still be empty.
    EXPECT_FALSE(GadgetManager::instance->gadgetSlots[0]->GetData());
    // Time stands still under the offer: the boss's coin waits in flight with all its gold.
    ASSERT_EQ(Coins().size(), 1u);
    EXPECT_EQ(Coins()[0]->goldAmount, 15);
}

TEST(ArcStepTest, TheArcRisesToItsHeightAtTheMiddleAndLandsOnTheTarget) {
    const engine::Vec2 start{-3, 0}, target{3, 0};
    // One step moves x by speed times time, 1 x 0.1, from -0.1 to 0, halfway between start and
    // target.
    const ArcStep middle = ComputeArcStep({-0.1f, 0}, start, target, 1, 2, 0.1f);
    EXPECT_NEAR(middle.next.x, 0, 1e-6);
    EXPECT_NEAR(middle.next.y, 2, 1e-5) << "the height at the middle x";
    // Just 0.05 is left, less than the step of 0.1, so x stops at 3 instead of running on to 3.05.
    const ArcStep land = ComputeArcStep({2.95f, 0.1f}, start, target, 1, 2, 0.1f);
    EXPECT_EQ(land.next.x, 3);
    EXPECT_NEAR(land.next.y, 0, 1e-6);
    const ArcStep still = ComputeArcStep({0, 2}, start, target, 1, 2, 0);
    EXPECT_FALSE(still.facing) << "a step of no length keeps the facing";
    // With no horizontal distance there is no span to spread an arc over, so the step goes
    // straight to the target.
    const ArcStep straightDown = ComputeArcStep({3, 5}, {3, 5}, {3, 0}, 1, 2, 0.1f);
    EXPECT_EQ(straightDown.next, target) << "start and target at the same x land at once";
    const ArcStep left = ComputeArcStep({0, 0}, {0, 0}, {-6, 0}, 3, 1, 1.0f / 60);
    EXPECT_LT(left.next.x, 0);
    // Facing is optional, so it has to be present before the next check reads it.
    ASSERT_TRUE(left.facing);
    // The angle is in degrees with 0 pointing right, so more than 90 either way points left.
    EXPECT_GT(std::fabs(*left.facing), 90.0f) << "facing left";
}

} // namespace

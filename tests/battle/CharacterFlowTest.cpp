/*
 * Follows characters through their stay in play: the starting sequence, the walk up the line,
 * being let in or killed, and the rewards that follow. Most tests build the world, wait until the
 * game is in play and then act on the front character through the queue or by damage. Consequences
 * come partly at once and partly after a walk, a fade or a coin's flight, so the frames between an
 * action and its check matter. Chance is held fixed by probabilities of 0 or 1, or by a scripted
 * source of draws.
 */
#include "CharacterWorld.h"
#include "ScriptedRandom.h"
#include "progression/GadgetData.h"
#include "progression/GadgetManager.h"
#include "progression/GadgetSlot.h"
#include "ui/CanvasManager.h"

namespace {

// Letting the front character in, by side and castle health.
struct LetInCase {
    const char* what;
    CharType side;
    float castleDamageFirst;       // taken before the let-in
    float healthAtOnce;            // right after the let-in
    float healthOnArrival;         // once it has walked in
    int score, morale;             // changed at once
    std::vector<std::string> soundsAtOnce, soundsOnArrival;
};

// GoogleTest finds this function through the argument's type and prints the description in failure
// messages instead of the struct's raw bytes.
void PrintTo(const LetInCase& c, std::ostream* os) { *os << c.what; }

class LetInTest : public CharacterWorld, public ::testing::WithParamInterface<LetInCase> {};

TEST_P(LetInTest, TheFrontCharacterWalksInWithTheEffectsOfItsSide) {
    const LetInCase& c = GetParam();
    ally.scoreAmount = 5;
    ally.moraleAmountToCastle = 2;
    ally.isHealer = true;
    // The enemy carries a score as well, so the expected 0 in its case shows that letting one in
    // gives none.
    enemy.scoreAmount = 7;
    enemy.moraleAmountToCastle = -3;
    BuildWorld();
    // The wave table is filled by the build, and the starting characters are drawn from it during
    // UntilInGame, so the side has to be chosen between the two.
    waveSettings.waves[0].enemySpawnProbability = c.side == CharType::Enemy ? 1.0f : 0.0f;
    UntilInGame();
    // 20 frames at ten units a second cover about 3.1 units, more than the length of the line, so
    // everyone stands in place.
    Frames(20);
    if (c.castleDamageFirst > 0) castle->DamageCastle(c.castleDamageFirst, false);
    CharacterBrain* front = queue->GetFirstInQueue();
    ASSERT_EQ(front->GetCharacterData()->charType, c.side);
    sounds.Clear();
    queue->MoveQueue(true, false);
    EXPECT_FLOAT_EQ(castle->GetCastleHealth(), c.healthAtOnce);
    EXPECT_EQ(score->GetCurrentScore(), c.score);
    EXPECT_EQ(morale->currentMorale, c.morale);
    EXPECT_EQ(sounds.Played(), c.soundsAtOnce);
    EXPECT_TRUE(front->isMovingToCastle);
    sounds.Clear();
    // The walk from the gate at 3 to the castle waypoint at 5 takes 0.2 s, about 13 frames; the
    // rest is margin.
    Frames(40);  // two units at ten a second
    EXPECT_FALSE(front->gameObject->activeSelf()) << "it leaves play on arrival";
    EXPECT_FLOAT_EQ(castle->GetCastleHealth(), c.healthOnArrival);
    EXPECT_EQ(sounds.Played(), c.soundsOnArrival);
    EXPECT_EQ(score->GetCurrentScore(), c.score) << "nothing more on arrival";
}

// Ally: 100 - 30 = 70, and a healer's damage value of 8 is what it heals, giving 78. Enemy: the
// castle keeps its 100 during the walk and drops to 90 on arrival. In the last case the castle has
// already fallen, so the ally brings no healing, score, morale or sound.
INSTANTIATE_TEST_SUITE_P(
    Sides, LetInTest,
    ::testing::Values(
        LetInCase{"an ally heals, scores and raises morale at once", CharType::Ally, 30, 78, 78, 5, 2,
                  {"Heal", "PositiveEnterCastle"}, {}},
        LetInCase{"an enemy lowers morale at once and hurts on arrival", CharType::Enemy, 0, 100, 90, 0, -3, {},
                  {"NegativeEnterCastle"}},
        LetInCase{"an ally at zero castle health gives nothing", CharType::Ally, 100, 0, 0, 0, 0, {}, {}}),
    [](const ::testing::TestParamInfo<LetInCase>& param) {
        // Gives Ally30, Enemy0 and Ally100. GoogleTest wants unique names of letters, digits and
        // underscores, so a new row needs a pair of side and whole-number damage not yet used.
        return std::string(param.param.side == CharType::Enemy ? "Enemy" : "Ally") +
               std::to_string(static_cast<int>(param.param.castleDamageFirst));
    });

TEST_F(CharacterWorld, TheRandomDropComesOnlyInPlayWhenTheDrawIsBelowTheChance) {
    struct Case {
        const char* what;
        GameState state;
        int amount;
        float probability, draw;
        bool drops;
    };
    const Case cases[] = {
        {"in play, below the chance", GameState::InGame, 5, 0.5f, 0.49f, true},
        {"in play, equal to the chance", GameState::InGame, 5, 0.5f, 0.5f, false},
        {"no amount", GameState::InGame, 0, 1, 0.0f, false},
        {"tap tutorial", GameState::TapTutorialPart1, 5, 1, 0.0f, false},
        {"paused", GameState::Pause, 5, 1, 0.0f, false},
    };
    // Installed before the world is built, so the choice of the starting characters draws from it
    // too.
    ScriptedRandomScope random;
    random.source->whenDry = 0.5f;  // the wave table's draws: an enemy every time
    BuildWorld();
    UntilInGame();
    int credited = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        enemy.goldDropAmount = c.amount;
        enemy.goldDropProbability = c.probability;
        // The script holds a single value for the drop's draw; once it is used up, draws fall back
        // to 0.5. Assigning the list also discards a value that the row before left unused.
        random.source->values = {c.draw};
        // The field is written directly, not through SetGameState, so the state's value is all
        // that changes for the kill.
        gm->gameState = c.state;
        sounds.Clear();
        queue->GetFirstInQueue()->TakeDamage(1000);
        EXPECT_EQ(sounds.Count(AudioType::Coin), c.drops ? 1 : 0);
        gm->gameState = GameState::InGame;
        Frames(70);  // a coin flies for a second
        // Gold is a running total: the first row brings it to 5 and the rows without a drop must
        // leave it there.
        if (c.drops) credited += c.amount;
        EXPECT_EQ(gold->GetCurrentGold(), credited);
    }
}

TEST_F(CharacterWorld, EveryMthNewCharacterDropsOneCoinFromTheNewFront) {
    BuildWorld();
    // Set after the build, which writes 1000, and before the starting characters are counted.
    waveSettings.charactersSpawnedUntilDrop = 2;
    UntilInGame();  // three characters chosen: the second dropped a coin
    Frames(70);
    EXPECT_EQ(gold->GetCurrentGold(), 1);
    EXPECT_TRUE(Coins().empty());
    CharacterBrain* second = queue->GetCharactersQueue()[1];
    // Taken before the kill, while this character still stands at its old place; once it is the
    // front it walks on, but the coin must start from here.
    const engine::Vec3 expected = engine::Camera::main->WorldToScreenPoint(second->transform().Position());
    queue->GetFirstInQueue()->TakeDamage(1000);  // the fourth drops, from the character that just became the front
    ASSERT_EQ(Coins().size(), 1u);
    ASSERT_EQ(queue->GetFirstInQueue(), second);
    const engine::Vec2 start = engine::ui::RectTransform::Ensure(*Coins()[0]->gameObject)->anchoredPosition;
    EXPECT_NEAR(start.x, expected.x, 1e-3);
    EXPECT_NEAR(start.y, expected.y, 1e-3);
    Frames(20);
    queue->GetFirstInQueue()->TakeDamage(1000);  // the fifth: none
    Frames(70);
    // The second and the fourth character dropped one gold each, the fifth nothing.
    EXPECT_EQ(gold->GetCurrentGold(), 2);
}

TEST_F(CharacterWorld, ANewCharacterAtTheBackIsActivatedWithItsOwnRecordAtTheLastPlace) {
    enemy.health = 50;
    ally.health = 30;
    BuildWorld(3);
    UntilInGame();
    Frames(20);
    waveSettings.waves[0].enemySpawnProbability = 0;  // from now on allies, reusing enemy copies
    // Three kills replace the three enemies in line and the fourth removes the first ally, so the
    // line then holds allies alone. The frames between kills let it close up.
    for (int i = 0; i < 4; ++i) {
        queue->GetFirstInQueue()->TakeDamage(1000);
        Frames(20);
    }
    CharacterBrain* newest = queue->GetLastInQueue();
    EXPECT_EQ(newest->GetCharacterData(), &ally);
    EXPECT_FLOAT_EQ(newest->currentHealth, 30) << "activation read the new record";
    EXPECT_FLOAT_EQ(newest->transform().Position().x, 1) << "it stands at the last place";
}

TEST_F(CharacterWorld, CharactersWalkAtDepthZeroAndTakeTheWaypointsDepthOnArrival) {
    BuildWorld(3);
    // A depth other than 0 is needed to tell a standing character from a walking one.
    for (engine::GameObject* p : queue->waypointsList) p->transform.localPosition.z = 0.5f;
    // Two frames cover at most 0.31 units, so the first character is still close to x = 1 and far
    // from the gate.
    Frames(2);
    CharacterBrain* first = queue->GetFirstInQueue();
    ASSERT_GT(first->transform().Position().x, 1.0f) << "it has left the last place";
    ASSERT_LT(first->transform().Position().x, 3.0f);
    EXPECT_EQ(first->transform().Position().z, 0) << "depth 0 while walking";
    // 30 frames cover about 4.7 units, more than the two up to the gate.
    Frames(30);
    EXPECT_FLOAT_EQ(first->transform().Position().z, 0.5f) << "the waypoint's depth on arrival";
}

TEST_F(CharacterWorld, TheStartingSequenceWaitsOneIntervalAfterTheLastCharacter) {
    // Two gaps between three characters plus the closing wait make three waits. A sequence that
    // ended with the last character would take about 0.2 s and fail the lower bound.
    BuildWorld(3);  // places one unit apart at ten units a second: 0.1 s apart
    int frames = 0;
    while (gm->gameState != GameState::InGame && frames < 200) {
        Frames(1);
        ++frames;
    }
    // Three waits of 0.1 s at 64 frames a second, each ending on the first frame past it.
    EXPECT_GE(frames * kDt, 0.3 - 1e-9);
    // 0.1 s is 6.4 frames, so a wait can overrun by up to one frame, and three waits by up to
    // three.
    EXPECT_LE(frames * kDt, 0.3 + 3 * kDt);
}

TEST_F(CharacterWorld, AKilledCharacterFadesBeforeItLeavesPlayAndTheKillingHitShowsNoBar) {
    struct Case {
        const char* what;
        std::vector<float> hits;
        bool barShownAfterKill;
    };
    // The characters have 50 health, so 25 leaves them alive and brings up the bar, while a kill
    // from full health does not.
    const Case cases[] = {
        {"one killing hit", {1000}, false},
        {"a surviving hit, then the killing hit", {25, 1000}, true},
    };
    BuildWorld(3);
    UntilInGame();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Frames(20);
        CharacterBrain* front = queue->GetFirstInQueue();
        // The bar has to start hidden, or its state after the kill would say nothing about the
        // hits.
        ASSERT_FALSE(Bar(front)->gameObject->activeSelf());
        for (float hit : c.hits) front->TakeDamage(hit);
        // A killed character leaves the queue at once, although its object stays active until the
        // fade is over.
        EXPECT_NE(queue->GetFirstInQueue(), front);
        EXPECT_EQ(Bar(front)->gameObject->activeSelf(), c.barShownAfterKill);
        // The fill is emptied whether or not the bar is visible.
        EXPECT_FLOAT_EQ(Bar(front)->spriteRenderer->gameObject->transform.localScale.x, 0);
        Frames(4);
        EXPECT_TRUE(front->gameObject->activeSelf()) << "still fading";
        EXPECT_EQ(Bar(front)->gameObject->activeSelf(), c.barShownAfterKill);
        Frames(60);
        EXPECT_FALSE(front->gameObject->activeSelf()) << "the fade ended by leaving play";
        EXPECT_FALSE(Bar(front)->gameObject->activeSelf());
    }
}

class BossRewardTest : public CharacterWorld, public ::testing::WithParamInterface<bool> {};

TEST_P(BossRewardTest, ABossLeavingPlayOffersAGadgetWhenASlotIsFreeAndGoldOtherwise) {
    const bool slotFree = GetParam();
    CharacterData boss = Named("boss");
    boss.isBoss = true;
    boss.health = 10;
    boss.charType = CharType::Enemy;
    boss.goldDropAmount = 15;  // no random drop: its chance is 0
    GadgetData gadget;
    {
        // Held open over the build and the additions, so boss data, gadget pool, slot and canvas
        // are all in place before it closes.
        engine::BuildScope scope;
        BuildWorld(3);
        waveSettings.bossesData = {&boss};
        waveSettings.enemiesSpawnedUntilBoss = 1;  // every character a boss
        auto* gadgets = engine::CreateObject("Gadgets")->AddComponent<GadgetManager>();
        gadgets->gadgetsPool = {&gadget};
        // Without this the slot list is empty, so no slot is free and the boss pays out gold.
        if (slotFree) gadgets->gadgetSlots = {engine::CreateObject("Slot")->AddComponent<GadgetSlot>()};
        engine::CreateObject("Canvas")->AddComponent<CanvasManager>();
    }
    UntilInGame();
    Frames(20);
    CharacterBrain* front = queue->GetFirstInQueue();
    ASSERT_TRUE(front->isBoss);
    front->TakeDamage(1000);
    EXPECT_TRUE(Coins().empty()) << "nothing before the fade ends";
    Frames(70);
    ASSERT_FALSE(front->gameObject->activeSelf());
    if (slotFree) {
        EXPECT_EQ(gm->gameState, GameState::Gadget);
        EXPECT_TRUE(Coins().empty());
        EXPECT_EQ(gold->GetCurrentGold(), 0);
    } else {
        EXPECT_EQ(gm->gameState, GameState::InGame);
        // The coin starts when the boss leaves play, so its flight of one second needs frames of
        // its own.
        Frames(70);
        EXPECT_EQ(gold->GetCurrentGold(), 15);
    }
}

INSTANTIATE_TEST_SUITE_P(Slots, BossRewardTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& param) { return param.param ? "SlotFree" : "NoSlotFree"; });

TEST_F(CharacterWorld, AnAttackBeforeTheQueueIsInPlaceFiresNothing) {
    BuildWorld(3, -1);  // a cool-down that always passes: only the queue's readiness decides
    Frames(2);
    ASSERT_EQ(gm->gameState, GameState::LoadingQueue);
    queue->AttackCharacter();
    auto bulletsInFlight = [this] {
        int n = 0;
        // The pool keeps its objects in one list, so bullets are picked out by their component,
        // and idle copies are left out by the active check.
        for (engine::GameObject* o : pooler->pooledObjects) n += o->GetComponent<BulletBrain>() && o->activeInHierarchy();
        return n;
    };
    EXPECT_EQ(bulletsInFlight(), 0);
    UntilInGame();
    queue->AttackCharacter();
    // The same call now fires, which shows that the zero above came from the queue's state and not
    // from a missing target or bullet.
    EXPECT_EQ(bulletsInFlight(), 1) << "in place, the same command fires";
}

} // namespace

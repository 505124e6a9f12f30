/*
 * Checks which character the wave manager supplies next: enemy or ally, which entry of the list,
 * when a boss comes and when a wave gives way to the next. A scripted random source stands in for
 * chance, so a test lists the draws and knows the answer beforehand. SetUp gives one wave with its
 * limits far out of reach, and a test lowers just the limit it is about. Draws are used up in
 * order, so an extra draw by the manager shows up as a failure or a wrong count.
 */
#include <gtest/gtest.h>

#include "CharacterRecords.h"
#include "ScriptedRandom.h"
#include "battle/CastleController.h"
#include "battle/WaveManager.h"
#include "core/CharacterData.h"
#include "platform/runtime/Runtime.h"
#include "progression/GadgetManager.h"

namespace {

class WaveManagerTest : public ::testing::Test {
protected:
    CharacterData enemyA{Named("enemyA")}, enemyB{Named("enemyB")}, allyA{Named("allyA")}, allyB{Named("allyB")}, boss0{Named("boss0")}, boss1{Named("boss1")},
        boss2{Named("boss2")};
    // Declared before the runtime, so the scripted source is installed first and replaced only
    // after the runtime is gone.
    ScriptedRandomScope random;
    engine::Runtime rt;
    WaveManager* waves = nullptr;
    WaveSettings waveSettings;

    // Also called again in the middle of a test to get a new manager whose counts start over. The
    // random source is not touched, so its script and counters carry on.
    void SetUp() override {
        waves = engine::CreateObject("Waves")->AddComponent<WaveManager>();
        waves->settings = &waveSettings;
        WaveSpawner wave;
        wave.totalEnemiesToSpawn = 1000;
        wave.enemySpawnProbability = 0.5f;
        wave.enemyCharacters = {{&enemyA, 0.5f}, {&enemyB, 0.0f}};
        wave.allyCharacters = {{&allyA, 0.5f}, {&allyB, 0.0f}};
        waveSettings.waves = {wave};
        waveSettings.bossesData = {&boss0, &boss1, &boss2};
        // At 1000, neither bosses nor drops come up in tests that make a handful of calls.
        waveSettings.enemiesSpawnedUntilBoss = 1000;
        waveSettings.charactersSpawnedUntilDrop = 1000;
    }
};

TEST_F(WaveManagerTest, NormalChoiceFollowsTheScriptedDraws) {
    struct Case {
        const char* what;
        float p;
        std::vector<float> draws;  // r, then one v per entry tried
        const CharacterData* expected;
        int drawn;
    };
    // The first draw gives an enemy only when it is below p, so 0 against p = 0 and 1 against p =
    // 1 both give an ally. An entry is then taken when its own draw is below its probability: 0.1
    // passes 0.5, while 0.5 does not. The last entry uses up a draw but is taken whatever it says,
    // which makes three draws in the last two cases.
    const Case cases[] = {
        {"p = 0 never gives an enemy", 0.0f, {0.0f, 0.1f}, &allyA, 2},
        {"p = 1 gives an enemy", 1.0f, {0.999f, 0.1f}, &enemyA, 2},
        {"p = 1 and r exactly 1 gives an ally", 1.0f, {1.0f, 0.1f}, &allyA, 2},
        {"first entry refused, last entry stands without a test", 0.5f, {0.1f, 0.9f, 0.0f}, &enemyB, 3},
        {"probability equal to v is refused", 0.5f, {0.1f, 0.5f, 0.7f}, &enemyB, 3},
    };
    for (const Case& c : cases) {
        waveSettings.waves[0].enemySpawnProbability = c.p;
        random.source->values.assign(c.draws.begin(), c.draws.end());
        random.source->valuesDrawn = 0;
        EXPECT_EQ(waves->GetCharacterData(), c.expected) << c.what;
        EXPECT_EQ(random.source->valuesDrawn, c.drawn) << c.what;
    }
}

TEST_F(WaveManagerTest, AllZeroListsGiveTheirLastEntryAndAnAcceptedEmptyEntryFallsBack) {
    waveSettings.waves[0].enemyCharacters = {{&enemyA, 0.0f}, {&enemyB, 0.0f}};
    // The first 0 is below 0.5 and picks the enemy list. The next does not pass enemyA's
    // probability of 0, and enemyB is taken as the last entry.
    random.source->values = {0.0f, 0.0f, 0.0f};
    EXPECT_EQ(waves->GetCharacterData(), &enemyB);
    waveSettings.waves[0].enemyCharacters = {{nullptr, 1.0f}, {&enemyB, 0.0f}};
    // Just two values: the empty entry is accepted on the second, and falling back to enemyB takes
    // no further draw.
    random.source->values = {0.0f, 0.0f};
    EXPECT_EQ(waves->GetCharacterData(), &enemyB);
}

TEST_F(WaveManagerTest, BossCadenceAndTheFirstTwoBossesAreFixed) {
    struct Case {
        int cadence;
        std::vector<bool> bossAt;  // for calls 1..n
    };
    random.source->whenDry = 0.5f;  // only the cadence matters here, not which character
    random.source->integerWhenDry = 0;
    // A cadence of 3 puts bosses at calls 3 and 6; 0 and 1 both make every call a boss.
    for (const Case& c : {Case{0, {true, true, true}}, Case{1, {true, true, true}}, Case{3, {false, false, true, false, false, true}}}) {
        SetUp();
        waveSettings.enemiesSpawnedUntilBoss = c.cadence;
        for (size_t i = 0; i < c.bossAt.size(); ++i) {
            const CharacterData* d = waves->GetCharacterData();
            const bool isBoss = d == &boss0 || d == &boss1 || d == &boss2;
            EXPECT_EQ(isBoss, c.bossAt[i]) << "cadence " << c.cadence << " call " << i + 1;
        }
    }
    SetUp();
    waveSettings.enemiesSpawnedUntilBoss = 1;
    // The two leading 2s would give boss2 if the draw counted, so boss0 and boss1 show that it is
    // ignored for the first two. The 0 and the 1 after them are followed.
    random.source->integers = {2, 2, 0, 1};
    // The cadence cases above drew integers too, so the counter restarts here.
    random.source->integersDrawn = 0;
    EXPECT_EQ(waves->GetCharacterData(), &boss0) << "the first boss is entry 0 whatever is drawn";
    EXPECT_EQ(waves->GetCharacterData(), &boss1) << "the second is entry 1";
    EXPECT_EQ(waves->GetCharacterData(), &boss0) << "then the draw decides";
    EXPECT_EQ(waves->GetCharacterData(), &boss1);
    EXPECT_EQ(random.source->integersDrawn, 4) << "an integer is drawn for every boss";
    EXPECT_EQ(waves->GetBossSpawnCount(), 4);
}

TEST_F(WaveManagerTest, WavesRollOverAndRaiseTheCastlesDamageOverTimeAtEveryRollover) {
    random.source->whenDry = 0.5f;  // only the count of characters matters here
    auto* castle = engine::CreateObject("Castle")->AddComponent<CastleController>();
    CastleSettings castleSettings;
    castleSettings.damageOvertimeValueIncrease = 0.5f;
    castle->settings = &castleSettings;
    WaveSpawner second = waveSettings.waves[0];
    waveSettings.waves[0].totalEnemiesToSpawn = 3;
    second.totalEnemiesToSpawn = 2;
    waveSettings.waves.push_back(second);
    std::vector<int> index;
    for (int i = 0; i < 7; ++i) {
        waves->GetCharacterData();
        // Read after the call, so a rollover shows at the call that causes it: the third one
        // already reads 1.
        index.push_back(waves->currentWaveIndex);
    }
    // The first row supplies 2, every later row 2, and the last row repeats.
    EXPECT_EQ(index, (std::vector<int>{0, 0, 1, 1, 1, 1, 1}));
    // The index stays at 1 while the last row repeats, so the damage is what shows those
    // rollovers. They fall at calls 3, 5 and 7, and 3 * 0.5 = 1.5.
    EXPECT_FLOAT_EQ(castle->GetDamageTakenOvertime(), 1.5f) << "three rollovers so far";
}

// While Call for Aid is on, every ordinary choice draws against the cut enemy chance.
TEST_F(WaveManagerTest, CallForAidCutsTheEnemyChanceOfTheWaveTable) {
    auto* gadgets = engine::CreateObject("Gadgets")->AddComponent<GadgetManager>();
    GadgetEffectSettings aid;
    aid.enemySpawnModifier = 0.5f;
    gadgets->settings = &aid;
    waveSettings.waves[0].enemySpawnProbability = 1;
    struct Case {
        bool aid;
        float draw;
        const CharacterData* expected;
    };
    // With p = 1, a draw of 0.6 is an enemy without aid. Under aid 0.6 gives an ally and 0.4 still
    // an enemy, which fits a chance cut to 1 * 0.5 = 0.5.
    for (Case c : {Case{false, 0.6f, &enemyA}, Case{true, 0.6f, &allyA}, Case{true, 0.4f, &enemyA}}) {
        gadgets->isUnderCallForAidGadgetEffect = c.aid;
        // The second draw, 0, is below the first entry's 0.5, so enemyA or allyA is taken and only
        // the side is in question.
        random.source->values = {c.draw, 0.0f};
        EXPECT_EQ(waves->GetCharacterData(), c.expected) << (c.aid ? "aid, draw " : "no aid, draw ") << c.draw;
    }
}

} // namespace

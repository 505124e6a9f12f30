/*
 * Drives a particle system through a real runtime in fixed ticks and checks when it plays, how
 * many particles are alive and when it finishes. The fixture builds an inactive object whose
 * system points at the fixture's own settings, so a test edits those settings first and then
 * activates the object to start playback. Time moves only through the tick helper, which makes
 * each expected count a matter of simple arithmetic on duration, lifetime and rate.
 */
#include <gtest/gtest.h>

#include "platform/render/ParticleSystem.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Time.h"

using namespace engine;

namespace {

class ParticleSystemTest : public ::testing::Test {
protected:
    Runtime rt;
    GameObject* object = nullptr;
    ParticleSystem* ps = nullptr;
    ParticleSettings burst;
    void SetUp() override {
        // A fixed seed gives each test the same random sequence.
        Random::InitState(3);
        // Created inactive, so nothing plays until a test calls SetActive(true).
        object = rt.CreateObject("spray", nullptr, false);
        ps = object->AddComponent<ParticleSystem>();
        burst.duration = 0.5f;
        burst.startLifetime = 0.3f;
        burst.startSpeed = 2;
        burst.burstCount = 4;
        // The system holds a pointer, so later edits to burst reach it without assigning again.
        ps->settings = &burst;
    }
    void Frames(int n, double dt = 0.1) {
        for (int i = 0; i < n; ++i) rt.Tick(dt);
    }
};

} // namespace

TEST_F(ParticleSystemTest, PlaysOnActivationAndFinishesAfterDurationAndLastLifetime) {
    EXPECT_FALSE(ps->isPlaying());
    object->SetActive(true);
    EXPECT_TRUE(ps->isPlaying());
    ASSERT_EQ(ps->Particles().size(), 4u);
    Frames(1);
    // Only the distance from the origin is checked, so a particle may fly in any direction.
    for (const auto& p : ps->Particles()) EXPECT_NEAR((p.position - Vec2{0, 0}).Magnitude(), 0.2f, 1e-4f) << "speed 2 for 0.1 s";
    Frames(3);  // 0.4 s: the burst has died, the duration still runs
    EXPECT_TRUE(ps->Particles().empty());
    EXPECT_TRUE(ps->isPlaying());
    Frames(1);
    EXPECT_FALSE(ps->isPlaying()) << "past its duration, with nothing left";
}

TEST_F(ParticleSystemTest, PlayOnAwakeOffWaitsForPlay) {
    burst.playOnAwake = false;
    object->SetActive(true);
    EXPECT_FALSE(ps->isPlaying());
    ps->Play();
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_EQ(ps->Particles().size(), 4u);
}

TEST_F(ParticleSystemTest, LoopingBurstsEachCycleAndRateEmitsOverTime) {
    burst.looping = true;
    // Outlives the 0.6 s run, so the final count is everything emitted: 4 at the start, 4 at 0.5 s
    // and 10 × 0.6 = 6 by rate.
    burst.startLifetime = 10;
    burst.rateOverTime = 10;
    object->SetActive(true);
    Frames(6);  // 0.6 s: one more burst at 0.5 s, and 10 per second throughout
    EXPECT_EQ(ps->Particles().size(), 4u + 4u + 6u);
    EXPECT_TRUE(ps->isEmitting());
}

// A burst whose drops last as long as it does: all gone when its duration ends, not before.
TEST_F(ParticleSystemTest, ParticlesThatLiveTheDurationEndWithIt) {
    burst.lifetimeIsDuration = true;
    object->SetActive(true);
    Frames(4);
    EXPECT_EQ(ps->Particles().size(), 4u) << "0.4 s: past their own lifetime of 0.3 s, within the duration";
    Frames(1);
    EXPECT_TRUE(ps->Particles().empty());
    EXPECT_FALSE(ps->isPlaying());
}

TEST_F(ParticleSystemTest, StopLetsParticlesLiveAndClearRemovesThem) {
    object->SetActive(true);
    ps->Stop();
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying()) << "still showing its burst";
    // 0.3 s is the particles' lifetime but short of the 0.5 s duration, so it is Stop that lets
    // playback end here.
    Frames(3);
    EXPECT_FALSE(ps->isPlaying());
    // Playing again makes a new burst, so Clear has particles to remove.
    ps->Play();
    ps->Clear();
    EXPECT_TRUE(ps->Particles().empty());
}

TEST_F(ParticleSystemTest, DeactivationClearsAndReactivationPlaysAgain) {
    object->SetActive(true);
    Frames(1);
    object->SetActive(false);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_TRUE(ps->Particles().empty());
    object->SetActive(true);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_EQ(ps->Particles().size(), 4u);
    EXPECT_FLOAT_EQ(ps->time(), 0);
}

TEST_F(ParticleSystemTest, StandsStillAtTimeScaleZeroAndRespectsMaxParticles) {
    // Below the burst count of 4, so the cap cuts the burst to 3.
    burst.maxParticles = 3;
    object->SetActive(true);
    EXPECT_EQ(ps->Particles().size(), 3u);
    Time::SetTimeScale(0);
    // One second unscaled, twice the duration: playback would have ended if time moved.
    Frames(10);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_FLOAT_EQ(ps->time(), 0);
    // The scale is set through a static call, not on the fixture, so it is put back for later
    // tests.
    Time::SetTimeScale(1);
}

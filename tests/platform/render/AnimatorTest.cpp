/*
 * Drives an Animator through a small controller frame by frame and checks which clip is current,
 * how far it has played and which end events ran. Setting a parameter only records it; transitions
 * are taken when the runtime ticks, so the tests set, tick, then look. Deactivating the object and
 * showing it again returns the clip, its time and the parameters to their starting state. Ticks
 * are 0.05 s unless a test says otherwise, which makes clip lengths easy to count in frames.
 */
#include <gtest/gtest.h>

#include "platform/render/Animator.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Time.h"

using namespace engine;

namespace {

// Idle <-> Move on the bool "isMoving"; any clip -> Hit on the trigger "hit"; Hit -> Idle at
// its end; a one-shot "Slash" with nothing leaving it.
std::shared_ptr<AnimatorController> CharacterController() {
    auto c = std::make_shared<AnimatorController>();
    // Each clip is a name, a length in seconds and whether it loops.
    c->animationClips = {{"Idle", 1.0f, true}, {"Move", 0.5f, true}, {"Hit", 0.25f, false}, {"Slash", 0.4f, false}};
    c->parameters = {{"isMoving", AnimatorParameterType::Bool, false}, {"hit", AnimatorParameterType::Trigger, false}};
    // Each row gives the clip left, the clip entered, the parameter, the value it must have, and
    // whether to wait for the clip's end. An empty first name matches any clip; an empty parameter
    // sets no condition.
    c->transitions = {
        {"", "Hit", "hit", true, false},
        {"Idle", "Move", "isMoving", true, false},
        {"Move", "Idle", "isMoving", false, false},
        {"Hit", "Idle", "", true, true},
    };
    return c;
}

class AnimatorTest : public ::testing::Test {
protected:
    std::vector<std::string> events;  // before the runtime: handlers may still write at teardown
    Runtime rt;
    Animator* animator = nullptr;
    void SetUp() override {
        // Created inactive so that the controller is in place before activation, which is when the
        // animator enters its default clip.
        auto* o = rt.CreateObject("body", nullptr, false);
        animator = o->AddComponent<Animator>();
        animator->runtimeAnimatorController = CharacterController();
        o->SetActive(true);
    }
    void Frames(int n, double dt = 0.05) {
        for (int i = 0; i < n; ++i) rt.Tick(dt);
    }
};

} // namespace

TEST_F(AnimatorTest, BoolParameterMovesBetweenClipsBothWays) {
    EXPECT_EQ(animator->GetCurrentClipName(), "Idle");
    EXPECT_FALSE(animator->GetBool("isMoving"));
    animator->SetBool("isMoving", true);
    EXPECT_TRUE(animator->GetBool("isMoving"));
    Frames(1);
    EXPECT_EQ(animator->GetCurrentClipName(), "Move");
    Frames(3);
    EXPECT_EQ(animator->GetCurrentClipName(), "Move") << "the condition still holds; no re-entry";
    animator->SetBool("isMoving", false);
    Frames(1);
    EXPECT_EQ(animator->GetCurrentClipName(), "Idle");
}

TEST_F(AnimatorTest, TriggerFiresOnceIsUsedUpAndReturnsAtTheClipEnd) {
    animator->SetTrigger("hit");
    EXPECT_TRUE(animator->IsTriggerSet("hit"));
    Frames(1);
    EXPECT_EQ(animator->GetCurrentClipName(), "Hit");
    EXPECT_FALSE(animator->IsTriggerSet("hit")) << "used up by the transition";
    // The frame that entered Hit adds no time to it: four more make 0.2 s, and the fifth reaches
    // 0.25 s, where the waiting transition to Idle is taken.
    Frames(4);  // 0.2 s of 0.25
    EXPECT_EQ(animator->GetCurrentClipName(), "Hit");
    Frames(1);
    EXPECT_EQ(animator->GetCurrentClipName(), "Idle");

    animator->SetTrigger("hit");
    // No tick lies between the two calls, so the trigger is withdrawn before a transition can use
    // it.
    animator->ResetTrigger("hit");
    Frames(1);
    EXPECT_EQ(animator->GetCurrentClipName(), "Idle");
}

TEST_F(AnimatorTest, ClipEndEventRunsOncePerEndOfAOneShotAndPerLoopOfALoopingClip) {
    animator->BindClipEndEvent("Slash", [this] { events.push_back("slash end"); });
    animator->BindClipEndEvent("Idle", [this] { events.push_back("idle loop"); });
    // 21 * 0.05 = 1.05 s crosses the end at 1 s once and leaves 0.05 s in the new loop.
    Frames(21);  // 1.05 s of a 1 s looping clip
    EXPECT_EQ(events, (std::vector<std::string>{"idle loop"}));
    EXPECT_NEAR(animator->CurrentClipTime(), 0.05f, 1e-4f) << "a loop keeps the time past its end";

    events.clear();
    animator->Play("Slash");
    // 7 * 0.05 = 0.35 s, still short of 0.4. The eighth frame reaches the end, and the ten after
    // it must not run the event again.
    Frames(7);
    EXPECT_TRUE(events.empty());
    Frames(1);  // 0.4 s
    Frames(10);
    EXPECT_EQ(events, (std::vector<std::string>{"slash end"}));
    EXPECT_EQ(animator->GetCurrentClipName(), "Slash") << "holds its last frame";
}

TEST_F(AnimatorTest, AnEndEventMayDeactivateItsObjectAndActivationStartsOver) {
    // The handler runs inside the animator's own update, so the update has to survive its object
    // going inactive halfway.
    animator->BindClipEndEvent("Slash", [this] { animator->gameObject->SetActive(false); });
    // Gives the reset something to clear. It does not disturb Slash, because the isMoving
    // transition leaves only from Idle.
    animator->SetBool("isMoving", true);
    animator->Play("Slash");
    Frames(10);
    EXPECT_FALSE(animator->gameObject->activeSelf());
    animator->gameObject->SetActive(true);
    EXPECT_EQ(animator->GetCurrentClipName(), "Idle") << "back to the default clip";
    EXPECT_FALSE(animator->GetBool("isMoving")) << "parameters back to their defaults";
    EXPECT_FLOAT_EQ(animator->CurrentClipTime(), 0);
}

TEST_F(AnimatorTest, ParametersSetBeforeADeactivationAreGoneWhenShownAgain) {
    // A pooled object shown again: over several cycles nothing set last time carries over.
    for (int cycle = 0; cycle < 3; ++cycle) {
        SCOPED_TRACE(cycle);
        animator->SetBool("isMoving", true);
        animator->SetTrigger("hit");
        // No frame runs after the two are set, so nothing has used them up: only the deactivation
        // or the activation can clear them. Had either survived, the tick below would end in Hit
        // or Move.
        animator->gameObject->SetActive(false);
        animator->gameObject->SetActive(true);
        EXPECT_FALSE(animator->GetBool("isMoving"));
        EXPECT_FALSE(animator->IsTriggerSet("hit"));
        Frames(1);
        EXPECT_EQ(animator->GetCurrentClipName(), "Idle") << "neither the trigger nor the bool fired";
    }
    animator->SetTrigger("hit");
    Frames(1);
    EXPECT_EQ(animator->GetCurrentClipName(), "Hit") << "a trigger set again still fires";
}

TEST_F(AnimatorTest, PlaybackUsesScaledTime) {
    animator->Play("Slash");
    // Bound after Play, so an event may be attached to a clip that is already playing.
    animator->BindClipEndEvent("Slash", [this] { events.push_back("end"); });
    Time::SetTimeScale(0);
    Frames(100);
    EXPECT_FLOAT_EQ(animator->CurrentClipTime(), 0);
    EXPECT_TRUE(events.empty());
    // The time scale is static and not the runtime's own, so it has to be put back. Eight frames
    // then make 0.4 s, the whole clip, which shows that the 100 stopped frames counted for
    // nothing.
    Time::SetTimeScale(1);
    Frames(8);
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(AnimatorTest, ControllerListsClipNamesAndLengths) {
    const auto& clips = animator->runtimeAnimatorController->animationClips;
    ASSERT_EQ(clips.size(), 4u);
    EXPECT_EQ(clips[3].name, "Slash");
    EXPECT_FLOAT_EQ(clips[3].length, 0.4f);
    EXPECT_EQ(animator->runtimeAnimatorController->FindClip("Nope"), nullptr);
}

TEST_F(AnimatorTest, UnknownParameterLogsOnceAndChangesNothing) {
    LogCapture log;
    animator->SetBool("isRunning", true);
    // The repeat must stay silent: the two errors counted below are one for "isRunning" and one
    // for the wrong use of "isMoving".
    animator->SetBool("isRunning", true);
    EXPECT_FALSE(animator->GetBool("isRunning"));
    // If this were accepted as a set, isMoving would turn true and the next frame would move to
    // Move.
    animator->SetTrigger("isMoving");  // a bool, not a trigger
    Frames(1);
    EXPECT_EQ(animator->GetCurrentClipName(), "Idle");
    ASSERT_EQ(log.Errors().size(), 2u);
    EXPECT_NE(log.Errors()[0].find("\"isRunning\""), std::string::npos);
    EXPECT_NE(log.Errors()[0].find("\"body\""), std::string::npos);
}

TEST_F(AnimatorTest, WithoutAControllerNothingHappens) {
    auto* o = rt.CreateObject("bare");
    auto* bare = o->AddComponent<Animator>();
    Frames(2);
    EXPECT_EQ(bare->GetCurrentClipName(), "");
}

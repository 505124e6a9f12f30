/*
 * Covers sequences, the coroutines a component starts and the runtime resumes frame by frame.
 * Starting one runs it at once up to its first wait, and later ticks carry it on when a frame, a
 * scaled time or a real time has passed. The small sequences at the top report through pointers to
 * the tests' own variables, so those must outlive the last tick that resumes them. The rest of the
 * tests settle what ends a sequence: its owner's object being deactivated or destroyed, or an
 * explicit stop, but not disabling the component.
 */
#include "RuntimeFixture.h"

#include "platform/runtime/Log.h"

using engine::GameObject;
using engine::NextFrame;
using engine::Sequence;
using engine::Time;
using engine::WaitRealSeconds;
using engine::WaitSeconds;

namespace {
struct Host : engine::Component {};

// The entries carry the frame number, so the tests can tell which tick resumed the sequence and
// not merely that it was resumed.
Sequence Steps(std::vector<std::string>* out) {
    out->push_back("start");
    co_await NextFrame{};
    out->push_back("frame " + std::to_string(Time::frameCount()));
    co_await NextFrame{};
    out->push_back("frame " + std::to_string(Time::frameCount()));
}

Sequence AfterScaled(double seconds, int* done) {
    co_await WaitSeconds{seconds};
    *done = static_cast<int>(Time::frameCount());
}

Sequence AfterReal(double seconds, int* done) {
    co_await WaitRealSeconds{seconds};
    *done = static_cast<int>(Time::frameCount());
}

// Counts before waiting, so the count is 1 after the start and grows by one with a frame: after n
// frames it is n + 1. The tests below rely on this sum.
Sequence Forever(int* ticks) {
    for (;;) {
        ++*ticks;
        co_await NextFrame{};
    }
}
} // namespace

TEST_F(RuntimeTest, SequenceRunsEagerlyToItsFirstWaitThenOncePerFrame) {
    auto* host = rt.CreateObject("h")->AddComponent<Host>();
    std::vector<std::string> out;
    host->StartCoroutine(Steps(&out));
    EXPECT_EQ(out, (std::vector<std::string>{"start"}));
    Frames(3);
    // The last piece of the body runs in frame 2, and the sequence is dropped from the runtime
    // when it ends. The third frame adds nothing.
    EXPECT_EQ(out, (std::vector<std::string>{"start", "frame 1", "frame 2"}));
    EXPECT_EQ(rt.SequenceCount(), 0u);
}

TEST_F(RuntimeTest, SequenceStartedAtTimeScaleZeroRunsToItsFirstWaitAndThenStands) {
    auto* host = rt.CreateObject("h")->AddComponent<Host>();
    Time::SetTimeScale(0);
    int scaled = 0, real = 0;
    std::vector<std::string> out;
    host->StartCoroutine(Steps(&out));
    host->StartCoroutine(AfterScaled(0.5, &scaled));
    host->StartCoroutine(AfterReal(0.5, &real));
    EXPECT_EQ(out.size(), 1u);
    Frames(120);
    EXPECT_EQ(scaled, 0) << "scaled waits never end at time scale 0";
    // Half a second at 60 frames a second is 30 frames, whatever the time scale.
    EXPECT_EQ(real, 30) << "real waits go on";
    EXPECT_EQ(out.size(), 3u) << "frame waits go on";
    Time::SetTimeScale(1);
    Frames(30);
    // No scaled time passed in the first 120 frames, so the wait needs its full 30 frames from
    // here: 120 + 30 = 150.
    EXPECT_EQ(scaled, 150);
}

TEST_F(RuntimeTest, ScaledWaitEndsOnTheFrameItsTimeIsReached) {
    struct Case {
        double seconds;
        float scale;
        int frame;
    };
    // A wait of zero still takes one frame. 0.4 s is 0.4 * 60 = 24 frames, and 0.5 s at half speed
    // takes a full real second, 60 frames. Adding up sixtieths is inexact, but that must not push
    // the end to the next frame.
    for (Case c : {Case{0, 1, 1}, Case{0.4, 1, 24}, Case{1.0, 1, 60}, Case{0.5, 0.5f, 60}}) {
        auto* host = rt.CreateObject("h")->AddComponent<Host>();
        Time::SetTimeScale(c.scale);
        int doneAt = 0;
        // The cases share one runtime whose frame count keeps rising, so the result is measured
        // from here.
        const int base = static_cast<int>(Time::frameCount());
        host->StartCoroutine(AfterScaled(c.seconds, &doneAt));
        Frames(200);
        EXPECT_EQ(doneAt - base, c.frame) << c.seconds << "s at scale " << c.scale;
    }
}

TEST_F(RuntimeTest, DeactivationAndDestructionStopSequences) {
    GameObject* a = rt.CreateObject("a");
    GameObject* b = rt.CreateObject("b");
    int ta = 0, tb = 0;
    a->AddComponent<Host>()->StartCoroutine(Forever(&ta));
    b->AddComponent<Host>()->StartCoroutine(Forever(&tb));
    Frames(2);
    a->SetActive(false);
    engine::Destroy(b);
    Frames(3);
    a->SetActive(true);  // reactivation does not bring a sequence back
    Frames(3);
    // One count at the start and two from the first frames. The later six frames add nothing, even
    // after reactivation.
    EXPECT_EQ(ta, 3);
    EXPECT_EQ(tb, 3);
    EXPECT_EQ(rt.SequenceCount(), 0u);
}

TEST_F(RuntimeTest, DisablingTheComponentDoesNotStopItsSequences) {
    auto* host = rt.CreateObject("a")->AddComponent<Host>();
    int ticks = 0;
    host->StartCoroutine(Forever(&ticks));
    host->SetEnabled(false);
    Frames(2);
    EXPECT_EQ(ticks, 3);
}

// Stopping from inside is the delicate case, because the sequence being stopped is the one now
// running. It is not cut off in mid-step: it goes on to its next wait and is not resumed from
// there.
TEST_F(RuntimeTest, SequenceCanStopItsOwnersSequencesAndDeactivateItsObject) {
    struct Self : engine::Component {
        int after = 0;
        int other = 0;
        Sequence StopsAll() {
            co_await NextFrame{};
            StopAllCoroutines();
            ++after;  // runs on to the next wait, which never ends
            co_await NextFrame{};
            ++after;
        }
        Sequence Hides() {
            co_await NextFrame{};
            gameObject->SetActive(false);
            co_await NextFrame{};
            ++after;
        }
    };
    auto* s = rt.CreateObject("s")->AddComponent<Self>();
    s->StartCoroutine(s->StopsAll());
    s->StartCoroutine(Forever(&s->other));
    Frames(4);
    EXPECT_EQ(s->after, 1);
    // Whether the other sequence gets its turn in frame 1 before the stop depends on the order of
    // resumption, so both 1 and 2 are accepted.
    EXPECT_LE(s->other, 2);
    auto* h = rt.CreateObject("h")->AddComponent<Self>();
    h->StartCoroutine(h->Hides());
    Frames(4);
    EXPECT_FALSE(h->gameObject->activeSelf());
    EXPECT_EQ(h->after, 0);
    EXPECT_EQ(rt.SequenceCount(), 0u);
}

// The owner is the component on which StartCoroutine was called, not the one whose code called it,
// so only the runner's fate matters.
TEST_F(RuntimeTest, SequenceStartedOnAnotherComponentBelongsToIt) {
    GameObject* maker = rt.CreateObject("maker");
    GameObject* runner = rt.CreateObject("runner");
    auto* m = maker->AddComponent<Host>();
    auto* r = runner->AddComponent<Host>();
    int ticks = 0;
    (void)m;
    r->StartCoroutine(Forever(&ticks));
    engine::Destroy(maker);
    Frames(2);
    EXPECT_EQ(ticks, 3) << "the maker's end does not stop it";
    r->StopAllCoroutines();
    Frames(2);
    EXPECT_EQ(ticks, 3);
}

TEST_F(RuntimeTest, StartingOnAnInactiveObjectIsRefusedWithAnError) {
    GameObject* o = rt.CreateObject("o");
    auto* host = o->AddComponent<Host>();
    o->SetActive(false);
    engine::LogCapture capture;
    int ticks = 0;
    // Calling Forever only creates the sequence. Its body first runs when StartCoroutine accepts
    // it, which is why the count stays 0 after a refusal. The handle that comes back tests false.
    auto handle = host->StartCoroutine(Forever(&ticks));
    EXPECT_FALSE(handle);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(capture.Errors().size(), 1u);
}

TEST_F(RuntimeTest, StopCoroutineStopsOnlyThatSequence) {
    auto* host = rt.CreateObject("a")->AddComponent<Host>();
    int a = 0, b = 0;
    auto ha = host->StartCoroutine(Forever(&a));
    host->StartCoroutine(Forever(&b));
    // The stopped sequence keeps the one count from its eager start; the other goes on to 1 + 2 =
    // 3.
    host->StopCoroutine(ha);
    Frames(2);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 3);
}

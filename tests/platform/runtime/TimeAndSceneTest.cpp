/*
 * Tests the frame clock and the loading of scenes. Scenes are registered by name with a function
 * that builds them and, if wanted, one that plans load steps; a load then runs at once or is
 * spread over ticks. An asynchronous load first works through its steps, with progress rising to
 * 0.9, and then builds the scene, which takes it to 1. The runtime's loadPacing decides how the
 * steps are shared out, either by a number of frames or by a time budget. Build indices follow the
 * order of registration, and several tests depend on that.
 */
#include "RuntimeFixture.h"

#include <algorithm>

#include "platform/runtime/Log.h"
#include "platform/runtime/SceneManager.h"

using engine::GameObject;
using engine::SceneManager;
using engine::Time;

TEST_F(RuntimeTest, FrameTimeIsScaledCappedAndZeroAfterAResume) {
    struct Case {
        const char* what;
        double raw;
        float scale;
        bool resumed;
        double scaled;
        double unscaled;
    };
    const Case cases[] = {
        {"plain", 0.02, 1, false, 0.02, 0.02},
        {"paused game", 0.02, 0, false, 0, 0.02},
        {"half speed", 0.02, 0.5f, false, 0.01, 0.02},
        {"long stall is capped", 5.0, 1, false, Time::maximumDeltaTime, Time::maximumDeltaTime},
        {"negative step", -1.0, 1, false, 0, 0},
        {"first frame after a resume", 0.5, 1, true, 0, 0},
    };
    for (const Case& c : cases) {
        Time::SetTimeScale(c.scale);
        // Pausing and resuming makes the next tick count as zero, so the time spent away does not
        // enter the game as one long frame.
        if (c.resumed) {
            rt.ApplicationPause(true);
            rt.ApplicationPause(false);
        }
        const double before = Time::unscaledTime();
        rt.Tick(c.raw);
        EXPECT_DOUBLE_EQ(Time::deltaTimeExact(), c.scaled) << c.what;
        EXPECT_DOUBLE_EQ(Time::unscaledDeltaTimeExact(), c.unscaled) << c.what;
        EXPECT_DOUBLE_EQ(Time::unscaledTime() - before, c.unscaled) << c.what;
    }
    Time::SetTimeScale(1);
    // The last case above ended with a resume, so this tick shows that normal time returns
    // straight after the zeroed frame.
    rt.Tick(0.02);
    EXPECT_DOUBLE_EQ(Time::unscaledDeltaTimeExact(), 0.02) << "only one frame is zeroed";
}

class SceneTest : public RuntimeTest {
protected:
    std::vector<std::string> loaded;
    void SetUp() override {
        // The order gives the build indices 0, 1 and 2. The builders keep only the pointer to the
        // name, which is fine for string literals as they last for the whole program.
        for (const char* name : {"First", "Second", "Third"})
            SceneManager::Register(name, [name](const engine::Scene&) { engine::CreateObject(std::string(name) + "Root"); });
        // The listener keeps a pointer to the fixture and notes the scenes in the order they were
        // loaded, including the one that Boot loads.
        SceneManager::SubscribeSceneLoaded(
            [this](const engine::Scene& s, engine::LoadSceneMode) { loaded.push_back(s.name); });
    }
};

TEST_F(SceneTest, AsyncLoadProgressesOverFramesThenReplacesAllButPersistentObjects) {
    rt.Boot();
    EXPECT_EQ(SceneManager::GetActiveScene().name, "First");
    GameObject* keeper = engine::CreateObject("Keeper");
    engine::DontDestroyOnLoad(keeper);
    auto op = SceneManager::LoadSceneAsync("Third");
    ASSERT_TRUE(op);
    std::vector<float> progress;
    // The limit of 20 ends the loop if a load never finishes, and the assertion after it then
    // reports the failure.
    while (!op->isDone && progress.size() < 20) {
        rt.Tick(kDt);
        progress.push_back(op->progress);
    }
    ASSERT_TRUE(op->isDone);
    EXPECT_GE(progress.size(), 3u) << "a load takes a few frames";
    for (size_t i = 0; i + 1 < progress.size(); ++i) {
        // Leaves out the last entry: progress may not pass 0.9 until the scene is built, and it
        // never falls.
        EXPECT_LE(progress[i], 0.9f);
        EXPECT_LE(progress[i], progress[i + 1]);
    }
    EXPECT_FLOAT_EQ(progress.back(), 1.0f);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Third");
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 2);
    EXPECT_EQ(rt.FindObject("FirstRoot"), nullptr);
    EXPECT_NE(rt.FindObject("ThirdRoot"), nullptr);
    EXPECT_NE(rt.FindObject("Keeper"), nullptr);
    EXPECT_EQ(loaded, (std::vector<std::string>{"First", "Third"}));
}

// A scene with load steps: each step writes its number into the journal and the frame it ran in.
class LoadStepsTest : public SceneTest {
protected:
    std::vector<std::pair<int, uint64_t>> ran;  // step, frame
    // Counted by Load and not taken from the runtime, so a test can set it back to 0 before a
    // load. It is raised before the tick, which makes the first frame number 1.
    int frame = 0;
    int built = -1;  // the frame the scene was built in
    void AddSteppedScene(const char* name, int steps) {
        // The build function notes its frame, and the plan function adds the numbered steps. The
        // number i is captured by value, as the steps run long after the loop has ended.
        SceneManager::Register(
            name, [this](const engine::Scene&) { built = frame; },
            [this, steps](engine::SceneLoadPlan& plan) {
                for (int i = 0; i < steps; ++i) plan.Add([this, i] { ran.push_back({i, static_cast<uint64_t>(frame)}); });
            });
    }
    // Ticks until the load is done; the progress seen after each frame.
    std::vector<float> Load(const char* name, double dt = kDt, double minimumSeconds = 0) {
        // The name must be registered, because an unknown one gives a null operation, which is
        // used here unchecked. The minimum time is set before the first tick so that it applies
        // from the start.
        auto op = SceneManager::LoadSceneAsync(name);
        op->minimumSeconds = minimumSeconds;
        std::vector<float> progress;
        while (!op->isDone && frame < 200) {
            ++frame;
            rt.Tick(dt);
            progress.push_back(op->progress);
        }
        return progress;
    }
};

// After frame f of n, the steps done are the share steps * f / n rounded up. Ten steps in four
// frames reach 3, 5, 8 and 10, so the frames run 3, 2, 3 and 2. Zero frames count as one, and a
// scene without steps still takes its four frames.
TEST_F(LoadStepsTest, ByCountTheStepsAreSharedOverTheFramesAndTheProgressIsTheirShareDone) {
    struct Case {
        int steps, frames;
        std::vector<int> perFrame;  // steps run in each frame before the build
    };
    const Case cases[] = {
        {0, 4, {0, 0, 0, 0}}, {3, 4, {1, 1, 1, 0}}, {10, 4, {3, 2, 3, 2}}, {7, 1, {7}}, {2, 0, {2}},
    };
    for (const Case& c : cases) {
        const std::string name = "Stepped" + std::to_string(c.steps) + "x" + std::to_string(c.frames);
        AddSteppedScene(name.c_str(), c.steps);
        rt.loadPacing = {c.frames, 0};
        ran.clear();
        frame = 0;
        const std::vector<float> progress = Load(name.c_str());
        const size_t loadFrames = c.perFrame.size();
        ASSERT_EQ(progress.size(), loadFrames + 1) << name << ": the scene is built in the frame after the work";
        EXPECT_EQ(built, static_cast<int>(loadFrames) + 1) << name;
        int done = 0;
        for (size_t f = 0; f < loadFrames; ++f) {
            done += c.perFrame[f];
            // With steps, progress is the part of them done: 3 of 10 gives 0.9 * 0.3 = 0.27. With
            // none it follows the frames instead, which also avoids dividing by zero.
            const float share = c.steps > 0 ? static_cast<float>(done) / static_cast<float>(c.steps)
                                            : static_cast<float>(f + 1) / static_cast<float>(loadFrames);
            EXPECT_FLOAT_EQ(progress[f], 0.9f * share) << name << " frame " << f + 1;
            const auto inFrame = std::count_if(ran.begin(), ran.end(), [&](const auto& r) { return r.second == f + 1; });
            EXPECT_EQ(inFrame, c.perFrame[f]) << name << " frame " << f + 1;
        }
        EXPECT_FLOAT_EQ(progress.back(), 1.0f);
        // Sharing the steps over frames must not reorder them, as a later step may build on an
        // earlier one.
        for (size_t i = 0; i < ran.size(); ++i) EXPECT_EQ(ran[i].first, static_cast<int>(i)) << "in order";
    }
}

TEST_F(LoadStepsTest, ByTimeAFrameRunsStepsWithinItsBudgetAndAtLeastOne) {
    AddSteppedScene("Tiny", 5);
    AddSteppedScene("Ample", 5);
    AddSteppedScene("SlowScreen", 5);
    rt.loadPacing = {1, 1e-12};  // spent by the first step: one a frame
    // A frame time of zero keeps the tiny budget in force. Five steps then take five frames and
    // the build a sixth.
    std::vector<float> progress = Load("Tiny", 0);
    ASSERT_EQ(progress.size(), 6u);
    for (size_t f = 0; f < 5; ++f) EXPECT_FLOAT_EQ(progress[f], 0.9f * static_cast<float>(f + 1) / 5) << f;
    EXPECT_EQ(built, 6);

    rt.loadPacing = {1, 100};  // ample: every step in the first frame, the build in the next
    ran.clear();
    frame = 0;
    progress = Load("Ample");
    ASSERT_EQ(progress.size(), 2u);
    EXPECT_FLOAT_EQ(progress[0], 0.9f);
    EXPECT_EQ(ran.size(), 5u);
    EXPECT_EQ(built, 2);

    // Frames of a tenth of a second: the load may take as long as the rest of the frame did.
    rt.loadPacing = {1, 1e-12};
    frame = 0;
    progress = Load("SlowScreen", 0.1);
    // The tenth of a second outweighs the tiny budget, so all five steps fit into the first frame
    // and the build follows in the second.
    EXPECT_EQ(progress.size(), 2u);
}

TEST_F(LoadStepsTest, TheMinimumTimeHoldsOnlyLoadsPacedByTime) {
    AddSteppedScene("Held", 2);
    rt.loadPacing = {1, 100};
    // At 0.1 s a frame, half a second passes in five frames and the build comes in the sixth.
    // Progress stands at 0.9 while the finished work waits.
    std::vector<float> progress = Load("Held", 0.1, 0.5);
    // Its work is done in the first frame; the scene waits for half a second of real time.
    EXPECT_EQ(progress.size(), 6u);
    EXPECT_FLOAT_EQ(progress[4], 0.9f);

    rt.loadPacing = {4, 0};  // a headless run keeps to its frames
    frame = 0;
    // Paced by count, the load ignores the minimum of 30 seconds: four frames of work and one for
    // the build.
    progress = Load("Held", 0.1, 30);
    EXPECT_EQ(progress.size(), 5u);
}

TEST_F(LoadStepsTest, ALoadIsPlannedWhenItsTurnComesAndASynchronousLoadRunsNoSteps) {
    bool firstDone = false;
    // Starts at a value no plan here can give, so the test also fails if the second plan is never
    // asked for.
    size_t plannedSteps = 99;
    SceneManager::Register("Before", nullptr, [&](engine::SceneLoadPlan& plan) { plan.Add([&] { firstDone = true; }); });
    SceneManager::Register("After", nullptr, [&](engine::SceneLoadPlan& plan) {
        if (!firstDone) plan.Add([] {});  // work the first load would have done
        plannedSteps = plan.Count();
    });
    rt.Boot();
    auto first = SceneManager::LoadSceneAsync("Before");
    // Requested while the first load is still pending, so it waits its turn. Were its plan made
    // now, firstDone would be false and the count 1 instead of 0.
    auto second = SceneManager::LoadSceneAsync("After");
    while (!second->isDone && frame < 50) {
        ++frame;
        rt.Tick(kDt);
    }
    EXPECT_TRUE(first->isDone);
    EXPECT_EQ(plannedSteps, 0u) << "the second load saw the first one's work";

    ran.clear();
    AddSteppedScene("Direct", 3);
    // The scene registered last has the highest index, which is the count less one. A synchronous
    // load builds the scene without running its planned steps.
    SceneManager::LoadScene(SceneManager::SceneCountInBuildSettings() - 1);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Direct");
    EXPECT_TRUE(ran.empty());
}

TEST_F(SceneTest, SynchronousReloadByBuildIndexHappensAtOnce) {
    rt.Boot();
    GameObject* before = rt.FindObject("FirstRoot");
    SceneManager::LoadScene(SceneManager::GetActiveScene().buildIndex);
    GameObject* after = rt.FindObject("FirstRoot");
    EXPECT_NE(after, nullptr);
    // The old root serves only as an address to compare; it must not be used after the reload.
    EXPECT_NE(after, before);
    EXPECT_EQ(loaded, (std::vector<std::string>{"First", "First"}));
    rt.Tick(kDt);
    // After one more tick only the new root is left, so the reload leaves no objects of the old
    // scene behind.
    EXPECT_EQ(rt.ObjectCount(), 1u);
}

TEST_F(SceneTest, UnknownSceneNameIsLoggedAndGivesNoOperation) {
    rt.Boot();
    engine::LogCapture capture;
    EXPECT_EQ(SceneManager::LoadSceneAsync("Nowhere"), nullptr);
    ASSERT_EQ(capture.Errors().size(), 1u);
    EXPECT_NE(capture.Errors()[0].find("Nowhere"), std::string::npos);
}

TEST_F(SceneTest, UnsubscribingOneTokenLeavesTheOthers) {
    std::vector<std::string> second;
    int token = SceneManager::SubscribeSceneLoaded(
        [&](const engine::Scene& s, engine::LoadSceneMode) { second.push_back(s.name); });
    // Real tokens are never 0 here, so 0 can stand for no subscription, and unsubscribing it below
    // must leave the fixture's own listener in place.
    EXPECT_NE(token, 0);
    rt.Boot();
    SceneManager::UnsubscribeSceneLoaded(token);
    SceneManager::UnsubscribeSceneLoaded(0);
    SceneManager::LoadScene(1);
    EXPECT_EQ(second, (std::vector<std::string>{"First"}));
    EXPECT_EQ(loaded, (std::vector<std::string>{"First", "Second"}));
}

TEST_F(SceneTest, UnloadTearsTheOldSceneDownBeforeTheNewOneAwakes) {
    SceneManager::Register("Recorded", [this](const engine::Scene&) {
        engine::CreateObject("r")->AddComponent<Recorder>(&j, "new");
    });
    rt.Boot();
    rt.FindObject("FirstRoot")->AddComponent<Recorder>(&j, "old");
    j.clear();
    // Index 3 is the scene registered above, after the three from the fixture. No tick follows, so
    // the teardown of the old scene has to happen within the call and not at the end of a frame.
    SceneManager::LoadScene(3);
    EXPECT_EQ(j, (std::vector<std::string>{"old.OnDisable", "old.OnDestroy", "new.Awake", "new.OnEnable"}));
}

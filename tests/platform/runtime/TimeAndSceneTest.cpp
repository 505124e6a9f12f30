#include "RuntimeFixture.h"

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
    rt.Tick(0.02);
    EXPECT_DOUBLE_EQ(Time::unscaledDeltaTimeExact(), 0.02) << "only one frame is zeroed";
}

class SceneTest : public RuntimeTest {
protected:
    std::vector<std::string> loaded;
    void SetUp() override {
        for (const char* name : {"First", "Second", "Third"})
            SceneManager::Register(name, [name](const engine::Scene&) { engine::CreateObject(std::string(name) + "Root"); });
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
    while (!op->isDone && progress.size() < 20) {
        rt.Tick(kDt);
        progress.push_back(op->progress);
    }
    ASSERT_TRUE(op->isDone);
    EXPECT_GE(progress.size(), 3u) << "a load takes a few frames";
    for (size_t i = 0; i + 1 < progress.size(); ++i) {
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

TEST_F(SceneTest, SynchronousReloadByBuildIndexHappensAtOnce) {
    rt.Boot();
    GameObject* before = rt.FindObject("FirstRoot");
    SceneManager::LoadScene(SceneManager::GetActiveScene().buildIndex);
    GameObject* after = rt.FindObject("FirstRoot");
    EXPECT_NE(after, nullptr);
    EXPECT_NE(after, before);
    EXPECT_EQ(loaded, (std::vector<std::string>{"First", "First"}));
    rt.Tick(kDt);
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
    SceneManager::LoadScene(3);
    EXPECT_EQ(j, (std::vector<std::string>{"old.OnDisable", "old.OnDestroy", "new.Awake", "new.OnEnable"}));
}

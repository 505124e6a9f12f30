/*
 * Checks the loading screen: how progress becomes a percentage, how the caption and tips are
 * shown, how long the screen stays up and how a second screen gives way. The fixture loads a small
 * text table and a Start scene whose builder makes the screen, and the tests then ask for the
 * scene "Next" and tick the runtime. The screen points to the fixture's settings, so a test may
 * change them after the screen is built.
 */
#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "core/LoadingManager.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Time.h"
#include "platform/text/Localization.h"
#include "platform/ui/Text.h"

namespace {

TEST(LoadingPercentTest, ProgressBecomesAPercentRoundedHalfToEven) {
    struct Case {
        float progress;
        int percent;
    };
    // A progress of 0.9 counts as complete, so the value is divided by 0.9 and held between 0 and
    // 1: 0.45 gives 50, while 1 and -0.5 give 100 and 0. 0.0045 gives 0.5, which rounds to the
    // even 0.
    const Case cases[] = {{0, 0},        {0.45f, 50},  {0.9f, 100},  {1, 100},     {-0.5f, 0},
                          {0.1125f, 12}, {0.1215f, 14}, {0.0045f, 0}, {0.2f, 22},  {0.675f, 75}};
    // 0.1125 / 0.9 = 0.125 -> 12.5 -> 12; 0.1215 / 0.9 = 0.135 -> 13.5 -> 14
    for (Case c : cases) EXPECT_EQ(LoadingManager::ProgressPercent(c.progress), c.percent) << c.progress;
}

class LoadingScreenTest : public ::testing::Test {
protected:
    engine::Runtime rt;
    // These three point to the screen built last. Its objects end with their scene, so they must
    // not be read after that.
    LoadingManager* screen = nullptr;
    engine::ui::Text* progress = nullptr;
    engine::ui::Text* tip = nullptr;

    LoadingScreenSettings loading;

    void SetUp() override {
        engine::Localization::LoadText(R"({"locales":[{"code":"en","name":"English"}],
            "tables":{"UI Text":{"en":{"KEY_LOADING":"Loading","T1":"one","T2":"two"}}}})",
                                       "test");
        engine::Localization::SelectStartupLocale();
        // Start is index 0 and is built within the LoadScene call below, so the pointers are set
        // when a test body begins. Next has no builder and stays empty.
        engine::SceneManager::Register("Start", [this](const engine::Scene&) { Build(false); });
        engine::SceneManager::Register("Next", nullptr);
        engine::SceneManager::LoadScene(0);
    }
    void TearDown() override { engine::Localization::Clear(); }
    void Build(bool loadOnEnable, std::vector<std::string> keys = {"T1", "T2"}, float duration = 1.0f) {
        engine::BuildScope scope;  // fields are set before the screen wakes
        engine::GameObject* o = engine::CreateObject("LoadingCanvas");
        screen = o->AddComponent<LoadingManager>();
        progress = engine::CreateObject("Progress", o)->AddComponent<engine::ui::Text>();
        tip = engine::CreateObject("Tip", o)->AddComponent<engine::ui::Text>();
        screen->loadingProgressText = progress;
        screen->loadingDescriptionText = tip;
        // All screens share this one settings object, so building a second screen changes what the
        // first one reads too.
        loading.descriptionsLocalizationKey = std::move(keys);
        loading.descriptionDuration = duration;
        loading.nextSceneName = "Next";
        screen->settings = &loading;
        screen->loadOnEnable = loadOnEnable;
    }
};

TEST_F(LoadingScreenTest, ShowsTheCaptionWithThePercentageEachFrameUntilTheLoadIsDone) {
    screen->LoadNextScene("Next");
    EXPECT_EQ(progress->text, "Loading 0%");
    EXPECT_FALSE(tip->text.empty());
    std::vector<std::string> shown;
    auto* watched = progress;
    while (engine::SceneManager::GetActiveScene().name != "Next") {
        rt.Tick(1.0 / 60);
        // The Tick may have removed the Start scene and the text with it, so the scene is checked
        // again before the text is read.
        if (engine::SceneManager::GetActiveScene().name != "Next") shown.push_back(watched->text);
    }
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), "Loading 100%");
    EXPECT_FALSE(LoadingManager::instance) << "the screen ends with its scene";
}

TEST_F(LoadingScreenTest, WhereLoadsArePacedByTimeTheScreenStaysUpForItsMinimumTime) {
    rt.loadPacing = {1, 0.01};
    loading.minimumSeconds = 0.5f;
    screen->LoadNextScene("Next");
    // At 0.1 s a frame, the half second takes five frames after the one in which the load began,
    // which makes six. The limit of 100 keeps a stuck load from looping forever.
    int frames = 0;
    while (engine::SceneManager::GetActiveScene().name != "Next" && frames < 100) {
        rt.Tick(0.1);
        ++frames;
    }
    EXPECT_EQ(frames, 6) << "the load began in the first frame; the screen went after half a second";
}

TEST_F(LoadingScreenTest, TipChangesAfterItsDurationOfScaledTime) {
    // Tips are drawn at random; a fixed seed makes each run draw the same ones.
    engine::Random::InitState(3);
    loading.descriptionDuration = 0.5f;
    screen->LoadNextScene("Nowhere");  // a name that loads nothing: the tips still run
    int draws = 0;
    std::string last = tip->text;
    tip->text = "";
    for (int i = 0; i < 100; ++i) {
        rt.Tick(0.1);
        // The text is blanked after each sighting, so drawing the same tip twice in a row still
        // counts as two draws.
        if (!tip->text.empty()) {
            ++draws;
            tip->text = "";
        }
    }
    // 14 to 17 draws in 100 frames mean six to seven frames a tip, a little over the five that
    // make up 0.5 s.
    EXPECT_GE(draws, 14);
    EXPECT_LE(draws, 17);
    engine::Time::SetTimeScale(0);
    // The loop above left the text blank, so a tip written during these 50 frames would show.
    for (int i = 0; i < 50; ++i) rt.Tick(0.1);
    EXPECT_TRUE(tip->text.empty()) << "the tip timer stands at time scale 0";
}

TEST_F(LoadingScreenTest, EmptyTipListShowsNoTip) {
    loading.descriptionsLocalizationKey.clear();
    // With no duration a tip would be due in each frame, the hardest case for a list with nothing
    // to draw from.
    loading.descriptionDuration = 0;
    screen->LoadNextScene("Nowhere");
    for (int i = 0; i < 5; ++i) rt.Tick(1.0 / 60);
    EXPECT_TRUE(tip->text.empty());
}

TEST_F(LoadingScreenTest, SecondScreenRemovesItselfAndLoadOnEnableStartsTheLoad) {
    // Build overwrites screen, so the first one is kept here.
    LoadingManager* first = screen;
    Build(true);
    EXPECT_EQ(LoadingManager::instance.Get(), first);
    // Read before a Tick, while the removed object has not yet been released.
    EXPECT_FALSE(screen->IsAlive());
    EXPECT_TRUE(progress->text.empty()) << "the removed copy did nothing";

    engine::Destroy(first->gameObject);
    // The first screen must be gone before the next is built, or the new one would remove itself
    // as well.
    rt.Tick(1.0 / 60);
    Build(true);
    EXPECT_EQ(LoadingManager::instance.Get(), screen);
    EXPECT_EQ(progress->text, "Loading 0%");
}

} // namespace

/*
 * Opens the leaderboard screen inside a live Runtime and looks at it through its objects: the
 * texts under the "LeaderboardScreen" object, and the button found by name. Show and IsOpen are
 * static, so the screen is not held by the test. A Tick runs between opening the screen and
 * reading its texts, and another between closing it and checking that its object is gone.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/games/LeaderboardScreen.h"
#include "platform/render/SdlGraphicsDevice.h"
#include "platform/runtime/Runtime.h"
#include "platform/sdl/FramePresenter.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"

namespace {

// Collects the text of each label below the screen object, in the order in which the search finds
// them. With no screen open the list is empty, so a caller sees missing texts rather than a null
// pointer.
std::vector<std::string> Texts(engine::Runtime& rt) {
    std::vector<std::string> out;
    engine::GameObject* screen = rt.FindObject("LeaderboardScreen");
    if (!screen) return out;
    std::vector<engine::ui::Text*> labels;
    screen->GetComponentsInChildren(labels);
    for (auto* t : labels) out.push_back(t->text);
    return out;
}

TEST(LeaderboardScreenTest, ListsTheBestScoresInOrderAndClosesWithItsButton) {
    engine::Runtime rt;
    engine::games::LeaderboardScreen::Show({{300, "2026-12-26 10:00:00"}, {120, "2026-12-25 09:00:00"}});
    rt.Tick(1.0 / 60);
    ASSERT_TRUE(engine::games::LeaderboardScreen::IsOpen());
    const auto texts = Texts(rt);
    // Gives the index of a text, or the size of the list if it is absent. A missing "300"
    // therefore gets the largest index and fails the order check below.
    auto at = [&](const std::string& t) { return std::find(texts.begin(), texts.end(), t) - texts.begin(); };
    EXPECT_LT(at("300"), at("120")) << "the best first";
    EXPECT_NE(at("1."), static_cast<long>(texts.size()));
    // Only when the variable is set, its value is used as the path of a 1920x1080 picture of the
    // screen, for looking at by eye. Normal runs need no graphics device.
    if (const char* dump = std::getenv("GATEHOLD_DUMP_LEADERBOARD")) {
        auto device = engine::SdlGraphicsDevice::CreateHeadless(1920, 1080);
        engine::FramePresenter::LateUpdate();
        engine::FramePresenter::Draw(*device);
        device->Screenshot(dump);
    }
    EXPECT_TRUE(engine::ui::EventSystem::ClickButtonNamed("LeaderboardCloseButton"));
    EXPECT_FALSE(engine::games::LeaderboardScreen::IsOpen());
    // The click closes the screen at once as far as IsOpen is concerned, but its object is looked
    // for only after a further Tick.
    rt.Tick(1.0 / 60);
    EXPECT_EQ(rt.FindObject("LeaderboardScreen"), nullptr);
}

TEST(LeaderboardScreenTest, AnEmptyBoardSaysSoAndAScreenSurvivesASceneChange) {
    engine::Runtime rt;
    // The scenes have no builder; they exist only so that there is a second one to change to.
    engine::SceneManager::Register("A", nullptr);
    engine::SceneManager::Register("B", nullptr);
    rt.Boot();
    engine::games::LeaderboardScreen::Show({});
    EXPECT_NE(std::find(Texts(rt).begin(), Texts(rt).end(), "No scores yet"), Texts(rt).end());
    // The screen was opened before this load, so it has to outlive the scene in which it was
    // shown.
    engine::SceneManager::LoadScene(1);
    EXPECT_TRUE(engine::games::LeaderboardScreen::IsOpen());
}

} // namespace

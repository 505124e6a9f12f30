// A run asked for while the save's first load is still out waits at the menu: Play says so and
// takes no more taps, the leaderboard (a screen that would stay over the run) does not open, and
// the run starts once the load is in or its request is given up on.
#include <algorithm>

#include "app/GameSession.h"
#include "platform/games/LeaderboardScreen.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace {

engine::GameObject* Shown(const char* name) {
    engine::GameObject* object = engine::Runtime::Current().FindObject(name);
    return object && object->activeInHierarchy() ? object : nullptr;
}

std::string Caption(const char* button) {
    engine::GameObject* object = Shown(button);
    auto* text = object ? object->GetComponentInChildren<engine::ui::Text>() : nullptr;
    return text ? text->text : "(no caption)";
}

bool Interactable(const char* button) {
    engine::GameObject* object = Shown(button);
    auto* b = object ? object->GetComponent<engine::ui::Button>() : nullptr;
    return b && b->IsInteractable();
}

struct StartCase {
    const char* name;
    const char* answers;
    const char* language;
    const char* play;     // Play's caption in that language
    const char* loading;  // and while the run starts
};

TEST(RunStartTest, PlaySaysTheRunIsStartingUntilTheFirstLoadIsInOrGivenUpOn) {
    // The games service gives up on a request after 10 s (600 frames).
    const StartCase cases[] = {
        {"the open comes late", R"({"open": [{"status": "Success", "frames": 240}]})", "en", "Play", "Loading"},
        {"the read comes late", R"({"read": [{"status": "Success", "frames": 240}]})", "pt", "Jogar", "Carregando"},
        {"the sign-in comes late", R"({"sign-in": [{"status": "Success", "frames": 300}]})", "en", "Play", "Loading"},
        {"the read never comes", R"({"read": ["NoAnswer"]})", "pt", "Jogar", "Carregando"},
    };
    for (const StartCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameSession::Setup setup;
        setup.save = "all";
        setup.gamesService = c.answers;
        setup.language = c.language;
        engine::LogCapture log;
        GameSession s(setup);
        ASSERT_TRUE(s.Run("until MainMenu\nframes 10"));
        ASSERT_EQ(Caption("PlayButton"), c.play);
        ASSERT_TRUE(Interactable("PlayButton"));

        ASSERT_TRUE(s.TapOn("PlayButton"));
        s.Run("frames 1");
        EXPECT_EQ(s.State()["scene"], "MainMenu") << "the run waits for the load";
        EXPECT_EQ(Caption("PlayButton"), c.loading);
        EXPECT_FALSE(Interactable("PlayButton"));

        // The impatient player taps Play again and then the leaderboard.
        ASSERT_TRUE(s.TapOn("PlayButton"));
        ASSERT_TRUE(s.TapOn("LeaderboardButton"));
        s.Run("frames 5");
        EXPECT_FALSE(engine::games::LeaderboardScreen::IsOpen());
        EXPECT_EQ(Caption("PlayButton"), c.loading);
        EXPECT_FALSE(log.Contains("is ignored: the scene is already changing")) << "the second tap reached no handler";

        ASSERT_TRUE(s.Until("LoadingQueue", 900)) << "the run starts once the load is in or given up on";
        EXPECT_EQ(s.State()["scene"], "Game");
        EXPECT_FALSE(engine::games::LeaderboardScreen::IsOpen());
    }
}

// A tap on Play in the frames around the one the load comes in starts one run, with the best the
// load brought.
TEST(RunStartTest, PlayTappedAroundTheFrameTheLoadComesInStartsOneRunWithTheLoad) {
    GameSession::Setup setup;
    setup.save = "all";
    setup.highScore = 77;
    setup.gamesService = R"({"open": [{"status": "Success", "frames": 60}]})";
    int loadFrame = 0;
    {
        GameSession probe(setup);
        ASSERT_TRUE(probe.Run("until MainMenu"));
        for (int i = 0; i < 120 && probe.State()["highScore"] != 77; ++i) probe.Run("frames 1");
        loadFrame = probe.State()["frame"].get<int>();
        ASSERT_EQ(probe.State()["highScore"], 77) << "the load came in";
    }
    for (int offset : {-2, -1, 0, 1}) {
        SCOPED_TRACE("tap " + std::to_string(offset) + " frames from the load's");
        engine::LogCapture log;
        GameSession s(setup);
        ASSERT_TRUE(s.Run("until MainMenu"));
        const int wait = loadFrame + offset - 1 - s.State()["frame"].get<int>();
        ASSERT_GT(wait, 0);
        s.Run("frames " + std::to_string(wait));
        ASSERT_TRUE(s.TapOn("PlayButton"));  // handled in the next frame
        s.Run("frames 1");
        EXPECT_EQ(Caption("PlayButton"), "Loading");
        ASSERT_TRUE(s.Until("LoadingQueue", 300));
        EXPECT_EQ(s.State()["highScore"], 77);
        const std::vector<std::string> infos = log.Infos();
        EXPECT_EQ(std::count_if(infos.begin(), infos.end(),
                                [](const std::string& line) { return line.find("Scene 'Game' is loaded") == 0; }),
                  1)
            << "one run";
    }
}

} // namespace

// Two things in one frame or a few frames apart, through taps where the controls are drawn.
// A run event the battlefield raises (the castle's fall, a boss leaving play) around a tap on a
// HUD control that opens a panel: whatever its frame, no frame shows two panels, nothing of the
// player's stays up under the revive offer, the countdown or the gadget choice, and play resumes
// in InGame at time scale 1 with nothing up. Two scene changes: the first one tapped wins.
#include <optional>

#include "app/GameSession.h"
#include "battle/CastleController.h"

namespace {

using nlohmann::json;

struct RunEvent {
    const char* name;
    // The content changed so the event comes soon, and the one command a bot gives every 20
    // frames to bring it on.
    std::function<void(ContentCopy&)> content;
    const char* command;
    const char* state;      // the state the event opens
    const char* onwards;    // the button that takes the event's panel away
};

const RunEvent kEvents[] = {
    // A weak castle with no wear over time: an enemy let in (or its strike) brings it down.
    {"the fall",
     [](ContentCopy& c) {
         c.Set("battle/battlefield.json", "/castle/baseHealth", 30);
         c.Set("battle/battlefield.json", "/castle/hasDamageOvertime", false);
     },
     "action AllowToPass", "RewardedVideo", "ReviveButton"},
    // A boss early, let in: it leaves play as it enters the castle.
    {"a boss leaving play",
     [](ContentCopy& c) {
         c.Set("battle/waves.json", "/enemiesSpawnedUntilBoss", 2);
         c.Set("battle/battlefield.json", "/castle/baseHealth", 2000);
     },
     "action AllowToPass", "Gadget", "PickButton"},
};

struct Control {
    const char* button;  // on the HUD
    const char* close;   // on the panel it opens
};
const Control kControls[] = {{"PauseButton", "ResumeButton"},
                             {"MoraleButton", "MoralePanel/CloseButton"},
                             {"HUDUpgradeButton", "UpgradePanel/CloseButton"}};

std::vector<std::string> Shown(const json& state) {
    std::vector<std::string> names;
    for (const json& panel : state["panels"])
        if (panel["shown"] == true) names.push_back(panel["name"]);
    return names;
}

bool IsPlayerPanel(const std::string& name) {
    return name == "PausePanel" || name == "MoralePanel" || name == "UpgradePanel";
}

// One run: the bot's command every 20 frames from the start of play, and the control tapped so
// that the tap is handled in frame `tapFrame` (none when unset).
class BotRun {
public:
    BotRun(const RunEvent& event, const std::string& contentDir, std::optional<long long> tapFrame, const Control* control)
        : event(event), tapFrame(tapFrame), control(control) {
        GameSession::Setup setup;
        setup.save = "all";
        setup.seed = 7;
        setup.contentDir = contentDir;
        s = std::make_unique<GameSession>(setup);
        s->Run("until MainMenu\nplay");
        ok = s->Until("InGame", 900);
        start = s->State()["frame"].get<long long>();
    }

    // One frame of the bot's play; the state after it.
    json Step() {
        const long long frame = s->State()["frame"].get<long long>();
        if ((frame - start) % 20 == 0) s->Run(event.command);
        if (tapFrame && control && frame + 1 == *tapFrame) s->TapOn(control->button);
        s->Run("frames 1");
        return s->State();
    }

    const RunEvent& event;
    std::optional<long long> tapFrame;
    const Control* control;
    std::unique_ptr<GameSession> s;
    bool ok = false;
    long long start = 0;
};

// Every frame: at most one panel, and none of the player's beside the event's.
void ExpectOnePanel(const json& state, const std::string& where) {
    const std::vector<std::string> shown = Shown(state);
    EXPECT_LE(shown.size(), 1u) << where << ": " << json(shown).dump();
    const std::string gameState = state["gameState"];
    if (gameState == "RewardedVideo" || gameState == "Countdown" || gameState == "Gadget") {
        for (const std::string& name : shown) EXPECT_FALSE(IsPlayerPanel(name)) << where << ": " << name << " under " << gameState;
    }
}

TEST(SameFrameTest, AControlTappedAroundTheFallOrABossExitNeverLeavesTwoPanelsOrAStoppedRun) {
    for (const RunEvent& event : kEvents) {
        SCOPED_TRACE(event.name);
        ContentCopy content;
        event.content(content);

        // The frame the event comes in when nobody taps anything else.
        long long eventFrame = -1;
        {
            BotRun probe(event, content.Dir(), std::nullopt, nullptr);
            ASSERT_TRUE(probe.ok);
            for (int i = 0; i < 3000 && eventFrame < 0; ++i) {
                const json state = probe.Step();
                if (state["gameState"] == event.state) eventFrame = state["frame"].get<long long>();
            }
            ASSERT_GE(eventFrame, 0) << "the event never came";
        }

        for (const Control& control : kControls) {
            for (int offset = -2; offset <= 2; ++offset) {
                const std::string where = std::string(control.button) + " handled " + std::to_string(offset) +
                                          " frame(s) from the event's";
                SCOPED_TRACE(where);
                BotRun run(event, content.Dir(), eventFrame + offset, &control);
                ASSERT_TRUE(run.ok);
                GameSession& s = *run.s;
                // Up to the event: a panel the tap opened first is closed by its own button, as a
                // player would, and play goes on until the event comes.
                json state;
                bool came = false;
                for (int i = 0; i < 4000 && !came; ++i) {
                    state = run.Step();
                    ExpectOnePanel(state, where);
                    came = state["gameState"] == event.state;
                    const std::vector<std::string> shown = Shown(state);
                    if (!came && shown.size() == 1 && IsPlayerPanel(shown[0]) &&
                        state["frame"].get<long long>() > eventFrame + 3) {
                        s.Run("frames 30");  // it has grown to its size
                        ASSERT_TRUE(s.TapOn(control.close));
                    }
                }
                ASSERT_TRUE(came) << "the event never came";
                EXPECT_EQ(Shown(state).size(), 1u) << json(Shown(state)).dump();
                EXPECT_EQ(state["timeScale"], 0);

                // The event's panel, then its way on: through the countdown after a revive.
                s.Run("frames 40");
                ASSERT_TRUE(s.TapOn(event.onwards));
                s.Run("frames 1");
                for (int i = 0; i < 600 && s.StateName() == "Countdown"; ++i) {
                    state = s.State();
                    ExpectOnePanel(state, where + ", countdown");
                    EXPECT_TRUE(Shown(state).empty()) << json(Shown(state)).dump();
                    EXPECT_EQ(state["timeScale"], 0);
                    s.Run("frames 1");
                }
                state = s.State();
                EXPECT_EQ(state["gameState"], "InGame");
                EXPECT_EQ(state["timeScale"], 1);
                EXPECT_TRUE(Shown(state).empty()) << json(Shown(state)).dump();
                for (const char* overlay : {"ScreenOverlay", "TutorialScreenOverlay"})
                    EXPECT_EQ(s.Locate(overlay)["active"], false) << overlay;
            }
        }
    }
}

// The pause and game-over panels both hold Restart and Main menu: tapped in one frame, or the
// second while the menu loads, only the first changes the scene.
TEST(SameFrameTest, OfMainMenuAndRestartOnlyTheFirstTappedChangesTheScene) {
    struct Case {
        const char* panel;
        const char* first;
        const char* second;
        int framesBetween;
        const char* scene;  // where the run ends up
    };
    const Case cases[] = {
        {"PausePanel", "MainMenuButton", "RestartButton", 0, "MainMenu"},
        {"PausePanel", "MainMenuButton", "RestartButton", 1, "MainMenu"},
        {"PausePanel", "MainMenuButton", "RestartButton", 3, "MainMenu"},
        {"GameOverPanel", "MainMenuButton", "RestartButton", 0, "MainMenu"},
        {"GameOverPanel", "MainMenuButton", "RestartButton", 2, "MainMenu"},
        {"PausePanel", "RestartButton", "MainMenuButton", 0, "Game"},
        {"GameOverPanel", "RestartButton", "MainMenuButton", 0, "Game"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.panel) + ": " + c.first + ", " + std::to_string(c.framesBetween) + " frame(s), " +
                     c.second);
        GameSession::Setup setup;
        setup.save = "all";
        GameSession s(setup);
        ASSERT_TRUE(s.Run("until MainMenu\nplay"));
        ASSERT_TRUE(s.Until("InGame", 900));
        if (std::string(c.panel) == "PausePanel") {
            ASSERT_TRUE(s.TapOn("PauseButton"));
        } else {
            CastleController::instance->DamageCastle(1.0e6f, false);
            s.Run("frames 40");
            ASSERT_TRUE(s.TapOn("DeclineButton"));
        }
        s.Run("frames 40");
        const json first = s.Locate(std::string(c.panel) + "/" + c.first);
        const json second = s.Locate(std::string(c.panel) + "/" + c.second);
        ASSERT_EQ(first["active"], true);
        ASSERT_EQ(second["active"], true);
        auto tap = [&](const json& at) {
            s.Run("tap " + std::to_string(at["x"].get<double>() + at["w"].get<double>() / 2) + " " +
                  std::to_string(at["y"].get<double>() + at["h"].get<double>() / 2));
        };
        const bool toMenu = std::string(c.scene) == "MainMenu";
        tap(first);
        if (c.framesBetween > 0) {
            s.Run("frames " + std::to_string(c.framesBetween));
            EXPECT_EQ(s.StateName(), "MainMenu") << "the menu is loading";
        }
        tap(second);  // in the same frame as the first when none ran between
        // Frame by frame: the first change runs to its end and nothing else starts meanwhile.
        json state;
        for (int i = 0; i < 200; ++i) {
            s.Run("frames 1");
            state = s.State();
            const bool held = toMenu ? state["gameState"] == "MainMenu" : state["scene"] == "Game";
            if (!held) {
                ADD_FAILURE() << "the second tap changed the scene: " << state.dump();
                break;
            }
        }
        if (!toMenu) {
            EXPECT_TRUE(s.Until("InGame", 900));
        }
        state = s.State();
        EXPECT_EQ(state["scene"], c.scene);
        EXPECT_EQ(state["gameState"], toMenu ? "MainMenu" : "InGame");
        EXPECT_EQ(state["timeScale"], 1);
    }
}

} // namespace

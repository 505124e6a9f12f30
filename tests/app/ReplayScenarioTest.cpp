#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "ReplayRunner.h"
#include "app/ReplayTool.h"

namespace {

using ReplayRun = ReplayRunner::Run;

// Runs the real replay binary on a script, as a designer would, with no save directory given.
ReplayRun Replay(const std::string& script, const std::string& args = "") {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("gatehold-scenario-" + std::to_string(::getpid()) + "-" +
                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir);
    ReplayRun run = ReplayRunner::RunIn(dir, script, args);
    std::filesystem::remove_all(dir);
    return run;
}

TEST(ReplayScenarioTest, FromTheFirstSceneToTheMainMenu) {
    const ReplayRun run = Replay(
        "# start-up goes through the loading screen to the menu\n"
        "state\n"
        "until MainMenu\n"
        "state\n"
        "frames 3   # play time goes on\n"
        "state\n"
        "pause on\n"
        "pause off\n"
        "frames 1\n"
        "state\n"
        "quit\n"
        "state\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(run.states.size(), 4u) << "nothing runs after quit";
    const auto& first = run.states[0];
    EXPECT_EQ(first["frame"], 0);
    EXPECT_EQ(first["scene"], "Intro");
    EXPECT_EQ(first["gameState"], "Loading");

    const auto& menu = run.states[1];
    EXPECT_EQ(menu["scene"], "MainMenu");
    EXPECT_EQ(menu["gameState"], "MainMenu");
    EXPECT_EQ(menu["timeScale"].dump(), "1");
    EXPECT_GT(menu["frame"].get<int>(), 2) << "the menu loads over several frames";
    EXPECT_LE(menu["playTime"].get<double>(), menu["frame"].get<int>() / 60.0 + 1e-9)
        << "the loaded save record (a new one here) set the play time";

    const auto& later = run.states[2];
    EXPECT_EQ(later["frame"].get<int>(), menu["frame"].get<int>() + 3);
    EXPECT_NEAR(later["playTime"].get<double>() - menu["playTime"].get<double>(), 3 / 60.0, 1e-9);

    EXPECT_NEAR(run.states[3]["playTime"].get<double>(), later["playTime"].get<double>(), 1e-12)
        << "the first frame after a resume takes no time";
}

// The menu's chat button tapped where it is drawn: a headless run names the link in its log and
// starts no other program (a stand-in for the system's opener, first on the path, notes any call).
TEST(ReplayScenarioTest, TheChatButtonOfAHeadlessRunNamesItsLinkAndStartsNoBrowser) {
    const ReplayRun where = Replay("until MainMenu\nframes 30\nlocate ChatButton\n");
    ASSERT_EQ(where.exitCode, 0) << where.err;
    ASSERT_FALSE(where.states.empty());
    const nlohmann::json& at = where.states.back();
    ASSERT_EQ(at["active"], true);
    const double x = at["x"].get<double>() + at["w"].get<double>() / 2;
    const double y = at["y"].get<double>() + at["h"].get<double>() / 2;

    const auto bin = std::filesystem::temp_directory_path() / ("gatehold-opener-" + std::to_string(::getpid()));
    std::filesystem::create_directories(bin);
    const auto called = bin / "called";
    std::ofstream(bin / "xdg-open") << "#!/bin/sh\necho \"$@\" >> " << called.string() << "\n";
    std::filesystem::permissions(bin / "xdg-open", std::filesystem::perms::owner_all);
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", (bin.string() + ":" + path).c_str(), 1);
    const ReplayRun run =
        Replay("until MainMenu\nframes 30\ntap " + std::to_string(x) + " " + std::to_string(y) + "\nframes 5\n");
    ::setenv("PATH", path.c_str(), 1);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find("A headless run opens no browser; the link it would open: "
                           "https://chat.example/invite/gatehold-players"),
              std::string::npos)
        << run.err;
    EXPECT_FALSE(std::filesystem::exists(called)) << "the opener was started";
    std::filesystem::remove_all(bin);
}

TEST(ReplayScenarioTest, FrameTimeAndSeedAreOptions) {
    const ReplayRun run = Replay("until MainMenu\nframes 5\nstate\nframes 10\nstate\n", "--seed 9 --dt 0.05 --screen 1080x1920");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(run.states.size(), 2u);
    EXPECT_NEAR(run.states[1]["playTime"].get<double>() - run.states[0]["playTime"].get<double>(), 0.5, 1e-9);
}

TEST(ReplayScenarioTest, BadLinesStopWithTheirNumberAndReason) {
    struct Case {
        const char* script;
        const char* message;
    };
    const Case cases[] = {
        {"state\njump 3\n", "line 2: unknown command 'jump'"},
        {"frames ten\n", "line 1: frames needs one whole number"},
        {"frames -1\n", "line 1:"},
        {"# comment\n\nuntil Nowhere\n", "line 3: 'Nowhere' is not a game state"},
        {"until Pause 20\n", "line 1: the game state did not become Pause within 20 frames"},
        {"pause maybe\n", "line 1: pause needs on or off"},
        {"until MainMenu\nlocate NoSuchButton\n", "line 2: no element is named 'NoSuchButton'"},
        // A screenshot that cannot be written stops the script, with what the system said.
        {"until MainMenu\nscreenshot /nonexistent-gatehold-dir/x.png\n",
         "line 2: the screenshot could not be written to '/nonexistent-gatehold-dir/x.png': Couldn't open"},
    };
    for (const Case& c : cases) {
        const ReplayRun run = Replay(c.script);
        EXPECT_EQ(run.exitCode, 1) << c.script;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.script << " gave: " << run.err;
    }
}

TEST(ReplayScenarioTest, ASecondRunOnTheSameSaveDirectoryContinuesFromTheFirst) {
    const auto saves = std::filesystem::temp_directory_path() / ("gatehold-two-runs-" + std::to_string(::getpid()));
    std::filesystem::remove_all(saves);
    std::filesystem::create_directories(saves);
    // An earlier game left a high score and two finished tutorials.
    std::ofstream(saves / "gatehold.save") << R"({"totalPlayTime": 600.0, "highScore": 1234,
        "hasCompletedTapTutorial": true, "hasCompletedUpgradeTutorial": false, "hasCompletedMoraleTutorial": true})";
    const std::string args = "--save-dir " + saves.string();

    const ReplayRun first = Replay("until MainMenu\nframes 120\nstate\nquit\n", args);
    ASSERT_EQ(first.exitCode, 0) << first.err;
    const auto& end = first.states.back();
    EXPECT_EQ(end["signedIn"], true);
    EXPECT_NEAR(end["playTime"].get<double>(), 602.0, 0.2) << "the loaded total goes on growing";

    const ReplayRun second = Replay("state\nuntil MainMenu\nframes 60\nstate\n", args);
    ASSERT_EQ(second.exitCode, 0) << second.err;
    const auto& saved = second.states.front()["save"];
    ASSERT_TRUE(saved.is_object()) << second.states.front().dump();
    EXPECT_EQ(saved["highScore"], 1234);
    EXPECT_EQ(saved["hasCompletedTapTutorial"], true);
    EXPECT_EQ(saved["hasCompletedUpgradeTutorial"], false);
    EXPECT_EQ(saved["hasCompletedMoraleTutorial"], true);
    EXPECT_GE(saved["totalPlayTime"].get<double>(), end["playTime"].get<double>() - 0.02) << "quitting saved the play time";
    EXPECT_GT(second.states.back()["playTime"].get<double>(), saved["totalPlayTime"].get<double>());
    std::filesystem::remove_all(saves);
}

// A save directory whose record marks the three tutorials done, so a run starts as normal play.
struct TutorialsDoneSave {
    std::filesystem::path dir;
    TutorialsDoneSave() {
        dir = std::filesystem::temp_directory_path() /
              ("gatehold-tutorials-done-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        std::ofstream(dir / "gatehold.save") << R"({"totalPlayTime": 0.0, "highScore": 0,
            "hasCompletedTapTutorial": true, "hasCompletedUpgradeTutorial": true, "hasCompletedMoraleTutorial": true})";
    }
    ~TutorialsDoneSave() { std::filesystem::remove_all(dir); }
    std::string Args() const { return " --save-dir " + dir.string(); }
};

std::vector<int> Ids(const nlohmann::json& state) {
    std::vector<int> ids;
    for (const auto& c : state["queue"]) ids.push_back(c["id"].get<int>());
    return ids;
}

TEST(ReplayScenarioTest, ARunFillsTheQueueTapsShootAndLetInAndWithNoInputTheCastleFalls) {
    std::string script = "until MainMenu\nplay\nuntil InGame 900\nstate\nframes 30\n";
    // Left-half taps until the front falls, each after the cool-down.
    for (int i = 0; i < 6; ++i) script += "tap 300 540\nframes 20\nstate\n";
    // Right half: let the front in, once a kill's cool-down has passed.
    script += "frames 20\ntap 1600 540\nframes 20\nstate\n";
    for (int i = 0; i < 20; ++i) script += "frames 3000\nstate\n";
    const TutorialsDoneSave save;
    // A seed whose first character takes more than one shot.
    const ReplayRun run = Replay(script, "--seed 6" + save.Args());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto& start = run.states.front();
    EXPECT_EQ(start["gameState"], "InGame");
    ASSERT_EQ(start["queue"].size(), 7u) << "the queue is filled to its size";
    EXPECT_EQ(Ids(start), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(start["castle"]["health"], start["castle"]["maxHealth"]);

    // The shots wore the front down until it fell and the line stepped up.
    size_t killed = 0;
    for (size_t i = 1; i <= 6 && !killed; ++i)
        if (Ids(run.states[i]).front() != 1) killed = i;
    ASSERT_NE(killed, 0u) << "taps on the left killed the front";
    EXPECT_EQ(Ids(run.states[killed]), (std::vector<int>{2, 3, 4, 5, 6, 7, 8})) << "one left the front, one joined the back";
    EXPECT_LT(run.states[killed - 1]["queue"][0]["health"].get<double>(), start["queue"][0]["health"].get<double>());

    const auto& afterLetIn = run.states[7];
    const std::vector<int> before = Ids(run.states[6]);
    EXPECT_EQ(Ids(afterLetIn).front(), before[1]) << "a tap on the right let the front in";
    EXPECT_EQ(afterLetIn["queue"].size(), 7u);

    const auto& end = run.states.back();
    EXPECT_EQ(end["castle"]["destroyed"], true) << "with no input the castle falls";
    EXPECT_EQ(end["castle"]["health"], 0);
}

// A tap off the screen hits nothing: no button (a float past its range once took NaN as inside
// every rectangle and opened the upgrade screen), no half of the battlefield.
TEST(ReplayScenarioTest, TapsOutsideTheScreenHitNothing) {
    std::string script = "until MainMenu\nplay\nuntil InGame 900\nframes 30\nstate\n";
    for (const char* tap : {"1e39 1e39", "-1e39 540", "300 -0.5", "1921 540", "300 1081", "1e30 1e30"})
        script += std::string("tap ") + tap + "\nframes 20\nstate\n";
    script += "tap 300 540\nframes 20\nstate\n";  // on the screen: the left half shoots
    const TutorialsDoneSave save;
    const ReplayRun run = Replay(script, "--seed 3" + save.Args());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto& start = run.states.front();
    ASSERT_EQ(start["gameState"], "InGame");
    for (size_t i = 1; i + 1 < run.states.size(); ++i) {
        EXPECT_EQ(run.states[i]["gameState"], "InGame") << i;
        EXPECT_EQ(run.states[i]["queue"], start["queue"]) << i << ": nothing was shot or let in";
    }
    EXPECT_NE(run.states.back()["queue"], start["queue"]) << "the tap on the screen shot the front";
}

TEST(ReplayScenarioTest, ScoreGoldAnUpgradePauseAndABossGadget) {
    // Shooting every front character: kills score and drop gold; a boss comes on its cadence and,
    // killed with a slot free, opens the gadget choice, which stops time until a pick.
    std::string script = "until MainMenu\nplay\nuntil InGame 900\nstate\n";
    for (int i = 0; i < 300; ++i) script += "tap 300 540\nframes 10\nstate\n";
    script +=
        "until Gadget 1\n"
        "click GadgetButton0\nclick PickButton\nframes 2\nstate\n"  // the pick fills a slot
        "frames 120\nstate\n"                                          // the boss's coins arrive
        "click HUDUpgradeButton\nframes 1\nstate\n"  // the screen wakes in the frame after it opens
        "click Tree_WeaponDamage/UpgradeButton0\nframes 1\nclick BuyUpgradeButton\nstate\n"
        "click CloseButton\nstate\n"
        "click PauseButton\nstate\nframes 120\nstate\nclick ResumeButton\nframes 1\nstate\n";
    const TutorialsDoneSave save;
    const ReplayRun run = Replay(script, "--seed 4" + save.Args());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const size_t n = run.states.size();
    ASSERT_GE(n, 9u);
    const auto& start = run.states[0];
    EXPECT_EQ(start["score"], 0);
    EXPECT_EQ(start["gold"], 0);

    // Kills raised the score; gold came in only after the coins' flight, never at a kill's frame.
    bool scored = false, goldCame = false;
    for (size_t i = 1; i + 8 < n; ++i) {
        scored |= run.states[i]["score"].get<int>() > 0;
        goldCame |= run.states[i]["gold"].get<int>() > 0;
    }
    EXPECT_TRUE(scored);
    EXPECT_TRUE(goldCame);

    const auto& picked = run.states[n - 8];
    EXPECT_EQ(picked["gameState"], "InGame");
    ASSERT_TRUE(picked["gadgets"][0].is_string()) << picked["gadgets"].dump();
    const auto& rich = run.states[n - 7];
    const int gold = rich["gold"].get<int>();
    ASSERT_GE(gold, 15) << "the boss's gold has arrived";

    const auto& upgrading = run.states[n - 6];
    EXPECT_EQ(upgrading["gameState"], "Upgrade");
    EXPECT_EQ(upgrading["timeScale"], 0);
    const auto& bought = run.states[n - 5];
    EXPECT_EQ(bought["gold"].get<int>(), gold - 15) << "the first weapon upgrade costs 15";
    EXPECT_EQ(run.states[n - 4]["gameState"], "InGame") << "closing the screen goes back to play";

    const auto& paused = run.states[n - 3];
    const auto& later = run.states[n - 2];
    EXPECT_EQ(paused["gameState"], "Pause");
    EXPECT_EQ(paused["timeScale"], 0);
    EXPECT_EQ(later["frame"].get<int>(), paused["frame"].get<int>() + 120);
    EXPECT_EQ(later["castle"], paused["castle"]) << "nothing moves while paused";
    EXPECT_EQ(later["queue"], paused["queue"]);
    EXPECT_EQ(run.states[n - 1]["gameState"], "InGame");
    EXPECT_EQ(run.states[n - 1]["timeScale"], 1);
}

TEST(ReplayScenarioTest, AFreshSavePlaysTheTapTutorialThenTheNextRunStartsAsNormal) {
    const auto saves = std::filesystem::temp_directory_path() / ("gatehold-tap-tutorial-" + std::to_string(::getpid()));
    std::filesystem::remove_all(saves);
    std::filesystem::create_directories(saves);
    const std::string args = "--seed 5 --save-dir " + saves.string();
    std::string script = "until MainMenu\nplay\nuntil TapTutorialPart1 900\nstate\n";
    script += "tap 300 540\nframes 20\nstate\n";  // part 1 takes no shot
    for (int i = 0; i < 7; ++i) script += "tap 1600 540\nframes 20\nstate\n";
    script += "until TapTutorialPart2 900\nstate\ntap 1600 540\nframes 20\nstate\n";  // part 2 lets no one in
    for (int i = 0; i < 18; ++i) script += "tap 300 540\nframes 20\nstate\n";
    script += "quit\n";
    const ReplayRun run = Replay(script, args);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(run.states.size(), 29u);
    const auto& part1 = run.states[0];
    ASSERT_EQ(part1["queue"].size(), 7u);
    for (const auto& c : part1["queue"]) EXPECT_EQ(c["charType"], "Ally");
    EXPECT_EQ(run.states[1]["queue"], part1["queue"]) << "a left tap in part 1 does nothing";
    for (size_t i = 2; i <= 7; ++i)
        EXPECT_EQ(run.states[i]["queue"].size(), 8 - i) << "each right tap lets one in and nobody joins";
    EXPECT_EQ(run.states[8]["gameState"], "TapTutorial") << "the last ally in ended part 1";

    const auto& part2 = run.states[9];
    ASSERT_EQ(part2["queue"].size(), 7u);
    for (const auto& c : part2["queue"]) EXPECT_EQ(c["charType"], "Enemy");
    EXPECT_EQ(run.states[10]["queue"], part2["queue"]) << "a right tap in part 2 does nothing";
    size_t done = 0;
    for (size_t i = 11; i < run.states.size() && !done; ++i) {
        EXPECT_EQ(run.states[i]["queue"].size(), 7u) << "each kill lets a wave character join";
        if (run.states[i]["gameState"] == "InGame") done = i;
    }
    ASSERT_NE(done, 0u) << "killing the seven enemies ended the tutorial";
    EXPECT_EQ(run.states[done]["timeScale"], 1);

    // Quitting saved the flag: the next run starts with the normal starting sequence.
    const ReplayRun next = Replay("until MainMenu\nplay\nuntil LoadingQueue 900\nuntil InGame 900\nstate\n", args);
    ASSERT_EQ(next.exitCode, 0) << next.err;
    EXPECT_EQ(next.states.back()["queue"].size(), 7u);
    std::filesystem::remove_all(saves);
}

TEST(ReplayArgumentsTest, OptionsAreReadAndBadOnesRefused) {
    ReplayOptions o;
    std::string error;
    const char* good[] = {"gatehold-replay", "--seed", "12", "--dt", "0.02", "--save-dir", "/tmp/x",
                          "--screen", "800x600", "script.txt"};
    ASSERT_TRUE(ParseReplayArguments(10, good, o, error)) << error;
    EXPECT_EQ(o.seed, 12u);
    EXPECT_DOUBLE_EQ(o.dt, 0.02);
    EXPECT_EQ(o.saveDir, "/tmp/x");
    EXPECT_EQ(o.width, 800);
    EXPECT_EQ(o.height, 600);
    EXPECT_EQ(o.scriptPath, "script.txt");

    const std::vector<std::vector<const char*>> bad{
        {"r", "--dt", "0"}, {"r", "--dt", "fast"}, {"r", "--dt", "1.5"}, {"r", "--dt", "-0.01"},
        {"r", "--screen", "800"}, {"r", "--screen", "20000x1080"}, {"r", "--screen", "800x0"},
        {"r", "--screen", "99999999999x600"}, {"r", "--seed"},
        {"r", "--frobnicate"}, {"r", "a", "b"},
    };
    for (const auto& args : bad) {
        ReplayOptions x;
        std::string e;
        EXPECT_FALSE(ParseReplayArguments(static_cast<int>(args.size()), args.data(), x, e)) << args[1];
        EXPECT_FALSE(e.empty());
    }
}

int Shell(const std::string& command) {
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(WindowBuildTest, WithoutADisplayItSaysSoAndPointsAtTheReplayTool) {
    const std::string out = "/tmp/gatehold-nodisplay-" + std::to_string(::getpid());
    const int code = Shell("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + std::string(GATEHOLD_WINDOW_BIN) +
                           " >" + out + " 2>&1");
    std::ifstream in(out);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    std::filesystem::remove(out);
    EXPECT_NE(code, 0);
    EXPECT_NE(text.find("gatehold-replay"), std::string::npos) << text;
}

// Shell lines that watch the game's log: `seen PATTERN TEXT` asks whether the last log line
// matching PATTERN holds TEXT; `waitfor` waits for that (while the game runs) or exits with 92.
// The waits are on what the game reports, so a slow machine only makes them longer.
std::string LogWatch(const std::string& log) {
    return "log=" + log + "; "
           "seen() { grep \"$1\" $log | tail -1 | grep -q \"$2\"; }; "
           "waitfor() { n=0; until seen \"$1\" \"$2\"; do kill -0 $pid || exit 90; n=$((n+1)); "
           "[ $n -lt 1200 ] || exit 92; sleep 0.1; done; }; ";
}

std::string ReadWhole(const std::string& path) {
    std::ifstream in(path);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

TEST(WindowBuildTest, OpensAWindowUnderXvfbAndQuitsCleanly) {
    if (Shell("command -v xvfb-run >/dev/null") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    const std::string data = "/tmp/gatehold-window-data-" + std::to_string(::getpid());
    // The game reaches its menu and is still running; SIGTERM arrives as a quit request.
    // The system's X and D-Bus libraries keep allocations for the life of the process, which a
    // leak check under the sanitizer build would report as ours.
    // The game's own driver is the X one Xvfb serves, whatever this process was given.
    const std::string script = "XDG_DATA_HOME=" + data + " " + GATEHOLD_WINDOW_BIN + " >" + data + ".log 2>&1 & pid=$!; " +
                               LogWatch(data + ".log") + "waitfor \"is loaded\" MainMenu; kill -TERM $pid; wait $pid";
    const int code = Shell("env -u SDL_VIDEODRIVER ASAN_OPTIONS=detect_leaks=0 timeout 300 xvfb-run -a sh -c '" + script +
                           "' >/dev/null 2>&1");
    const std::string log = ReadWhole(data + ".log");
    std::filesystem::remove_all(data);
    std::filesystem::remove(data + ".log");
    EXPECT_EQ(code, 0) << "90: the game stopped; 92: it never showed its menu\n" << log;
}

// A player starts a run, then turns and stretches the window through every screen shape: the
// game keeps running, and on the tall shape the picture is the scene's sky at the top and its
// ground at the bottom, not the camera's plain colour.
TEST(WindowBuildTest, AWindowResizedDuringARunKeepsRunningAndFilled) {
    for (const char* tool : {"xvfb-run", "xdotool", "import"})
        if (Shell(std::string("command -v ") + tool + " >/dev/null") != 0) GTEST_SKIP() << tool << " is not installed";
    const std::string shot = "/tmp/gatehold-resized-" + std::to_string(::getpid()) + ".png";
    const std::string data = "/tmp/gatehold-resized-data-" + std::to_string(::getpid());
    // Play is drawn at the centre of the 1280x720 window, a little below the middle; a click the
    // menu was not ready for is given again. Each shape is waited for until the game says a frame
    // of that size is on screen.
    const std::string script =
        "XDG_DATA_HOME=" + data + " " + GATEHOLD_WINDOW_BIN + " >" + data + ".log 2>&1 & pid=$!; " + LogWatch(data + ".log") +
        "w=$(xdotool search --sync --name Gatehold | head -1); xdotool windowmove $w 0 0; "
        "waitfor \"is loaded\" MainMenu; "
        "tries=0; until seen \"is loaded\" \"Scene .Game\"; do tries=$((tries+1)); [ $tries -le 20 ] || exit 93; "
        "xdotool mousemove --window $w 640 415 click 1; k=0; "
        "while [ $k -lt 30 ] && ! seen \"is loaded\" \"Scene .Game\"; do k=$((k+1)); sleep 0.1; done; done; "
        "for s in \"1920 1080\" \"1080 1920\" \"2400 1080\" \"1024 768\" \"1080 1920\"; do set -- $s; "
        "xdotool windowsize $w $1 $2; waitfor \"Screen is\" \"Screen is $1x$2\"; done; "
        "import -window $w " + shot + "; kill -0 $pid || exit 91; kill -TERM $pid; wait $pid";
    const int code = Shell("env -u SDL_VIDEODRIVER ASAN_OPTIONS=detect_leaks=0 timeout 300 xvfb-run -a -s '-screen 0 2560x2560x24' sh -c '" + script +
                           "' >" + data + ".sh.log 2>&1");
    const std::string log = ReadWhole(data + ".log") + ReadWhole(data + ".sh.log");
    std::filesystem::remove_all(data);
    std::filesystem::remove(data + ".log");
    std::filesystem::remove(data + ".sh.log");
    EXPECT_EQ(code, 0) << "90: the game stopped; 91: it stopped after the screenshot; 92: a shape was never shown; "
                          "93: Play never started a run\n" << log;
    // The game refits its camera and canvas to each new size.
    for (const char* size : {"1920x1080", "1080x1920", "2400x1080", "1024x768"})
        EXPECT_NE(log.find(std::string("Screen is ") + size), std::string::npos) << size << " was never fitted\n" << log;
    SDL_Surface* raw = IMG_Load(shot.c_str());
    ASSERT_TRUE(raw) << "no screenshot at " << shot;
    SDL_Surface* pic = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    std::filesystem::remove(shot);
    ASSERT_TRUE(pic);
    EXPECT_EQ(pic->w, 1080);
    EXPECT_EQ(pic->h, 1920);
    auto at = [pic](int x, int y) {
        const auto* p = static_cast<const Uint8*>(pic->pixels) + y * pic->pitch + x * 4;
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    const std::array<int, 3> plain{140, 199, 242};  // the camera's colour behind the scene
    for (const int y : {3, pic->h - 4}) {
        const auto c = at(pic->w / 2, y);
        int off = 0;
        for (int i = 0; i < 3; ++i) off = std::max(off, std::abs(c[i] - plain[i]));
        EXPECT_GT(off, 20) << "row " << y << " shows the camera's plain colour";
    }
    const auto ground = at(pic->w / 2, pic->h - 4);
    EXPECT_GT(ground[1], ground[2]) << "the bottom of a tall window is not ground";
    SDL_FreeSurface(pic);
}

} // namespace

namespace {

TEST(ReplayScenarioTest, ARunWithoutASaveDirectoryLeavesNoTemporaryDirectoryBehind) {
    const auto tmp = std::filesystem::temp_directory_path() / ("gatehold-own-tmp-" + std::to_string(::getpid()));
    std::filesystem::remove_all(tmp);
    std::filesystem::create_directories(tmp);
    for (const char* script : {"until MainMenu\nquit\n", "until MainMenu\n", "jump\n"}) {
        std::ofstream(tmp / "script.txt") << script;
        const std::string command = "TMPDIR=" + tmp.string() + " " + GATEHOLD_REPLAY_BIN + " " +
                                    (tmp / "script.txt").string() + " >/dev/null 2>&1";
        ASSERT_NE(std::system(command.c_str()), -1);
        std::vector<std::string> left;
        for (const auto& e : std::filesystem::directory_iterator(tmp)) left.push_back(e.path().filename().string());
        EXPECT_EQ(left, std::vector<std::string>{"script.txt"}) << script;
    }
    std::filesystem::remove_all(tmp);
}

} // namespace

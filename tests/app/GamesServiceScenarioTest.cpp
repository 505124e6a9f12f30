/*
 * Runs the game through scripted replays against a simulated games service and checks how a save
 * moves between the save file and the cloud slot. The tests write their starting files into a
 * runner's directories, replay a script and read the JSON states it gives, where "save" stands for
 * the file and "cloud" for the slot. An answers file sets what the service replies, so that a
 * sign-in or a commit can fail on purpose. Refused input is judged by the exit code and the error
 * text.
 */
#include "ReplayRunner.h"

#include <sys/stat.h>

namespace {

// This record and kSlotRecord differ in play time, high score and two tutorials, so a state shows
// which of them it came from.
const char* kFileRecord = R"({"totalPlayTime": 100.0, "highScore": 40, "hasCompletedTapTutorial": true,
    "hasCompletedUpgradeTutorial": false, "hasCompletedMoraleTutorial": false})";
const char* kSlotRecord = R"({"totalPlayTime": 200.0, "highScore": 70, "hasCompletedTapTutorial": false,
    "hasCompletedUpgradeTutorial": false, "hasCompletedMoraleTutorial": true})";

TEST(GamesServiceScenarioTest, TheQuitSaveReachesTheSlotAndComesBackWithTheFileDeleted) {
    ReplayRunner runner;
    // A run reaches a high score and two tutorials, then the player quits.
    runner.Write(runner.Saves() / "gatehold.save", R"({"totalPlayTime": 90.0, "highScore": 512,
        "hasCompletedTapTutorial": true, "hasCompletedUpgradeTutorial": true, "hasCompletedMoraleTutorial": false})");
    const auto first = runner.Replay("until MainMenu\nframes 600\nstate\nquit\n");
    ASSERT_EQ(first.exitCode, 0) << first.err;
    const double played = first.states.back()["playTime"].get<double>();
    // The run starts from 90 saved seconds, so the 600 frames must add more than 9.
    ASSERT_GT(played, 99);

    // With the file gone, the high score of 512 can only come back from the slot.
    std::filesystem::remove(runner.Saves() / "gatehold.save");
    const auto second = runner.Replay("state\nuntil MainMenu\nframes 10\nstate\n");
    ASSERT_EQ(second.exitCode, 0) << second.err;
    // The first state is taken before the main menu is awaited, so it shows the slot as the first
    // run left it.
    const auto& slot = second.states.front()["cloud"];
    ASSERT_TRUE(slot.is_object()) << "the quit save was committed before the program ended";
    EXPECT_NEAR(slot["totalPlayTime"].get<double>(), played, 0.02) << "the slot holds what the file held";
    const auto& back = second.states.back();
    EXPECT_EQ(back["signedIn"], true);
    EXPECT_EQ(back["highScore"], 512);
    EXPECT_GE(back["playTime"].get<double>(), played);
    EXPECT_EQ(back["save"], nullptr) << "nothing saved the file again yet";
}

TEST(GamesServiceScenarioTest, SignInFailsThenSucceedsFromTheButtonAndServiceLinesSetLaterAnswers) {
    ReplayRunner runner;
    runner.Write(runner.SlotFile(), kSlotRecord);
    // The list holds a single answer, so the first sign-in fails and the one from the button gets
    // the usual answer.
    runner.Write(runner.dir / "answers.json", R"({"sign-in": ["InternalError"]})");
    // Three stages with one state each: the sign-in at the start has failed, the button has signed
    // in, and a pause has saved while opening the slot fails.
    const auto run = runner.Replay(
        "until MainMenu\nframes 10\nstate\n"
        "click GooglePlayButton\nframes 10\nstate\n"
        "service open InternalError\nservice read Success 5\npause on\nframes 10\nstate\n",
        "--games-service " + (runner.dir / "answers.json").string());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(run.states.size(), 3u);
    EXPECT_EQ(run.states[0]["signedIn"], false);
    EXPECT_EQ(run.states[0]["highScore"], 0);
    EXPECT_EQ(run.states[1]["signedIn"], true) << "the button signs in with the usual answer";
    EXPECT_EQ(run.states[1]["highScore"], 70) << "and its answer loads the slot";
    // Still the play time from kSlotRecord, while the file checked below has the slot's high score
    // of 70.
    EXPECT_EQ(run.states[2]["cloud"]["totalPlayTime"], 200) << "the save's open failed: nothing was written";
    EXPECT_EQ(run.states[2]["save"]["highScore"], 70);
}

TEST(GamesServiceScenarioTest, BadAnswerFilesAndServiceLinesAreRefusedWithTheirReason) {
    struct Case {
        const char* answers;  // nullptr: no file
        const char* script;
        int exitCode;
        const char* message;
    };
    // The first seven cases have a bad answers file and expect exit code 2; the last four have a
    // bad service line and expect 1.
    const Case cases[] = {
        {"[1]", "state\n", 2, "must be a JSON object"},
        {"{\"sign-in\": [\"Sucess\"]}", "state\n", 2, "sign-in[0]' must name a status (Success, InternalError, Canceled"},
        {"{\"signin\": []}", "state\n", 2, "'signin' is not a request kind"},
        {"{\"read\": \"NoAnswer\"}", "state\n", 2, "must be a list of answers"},
        {"{\"read\": [{\"status\": \"Success\", \"frames\": 0}]}", "state\n", 2, "frames must be a whole number from 1"},
        {"{\"read\": [{\"status\": \"Success\", \"delay\": 3}]}", "state\n", 2, "unknown field 'delay'"},
        {"{\"open\": [", "state\n", 2, "not JSON"},
        {nullptr, "service read\n", 1, "line 1: service needs a request kind, a status"},
        {nullptr, "service write Success\n", 1, "'write' is not a request kind"},
        {nullptr, "service commit Canceled\n", 1, "'Canceled' is not a status of commit"},
        {nullptr, "service read Success 0\n", 1, "bad frame delay '0'"},
    };
    for (const Case& c : cases) {
        ReplayRunner runner;
        // Stays empty when the case has no answers file, so the script line alone is refused.
        std::string args;
        if (c.answers) {
            runner.Write(runner.dir / "answers.json", c.answers);
            args = "--games-service " + (runner.dir / "answers.json").string();
        }
        const auto run = runner.Replay(c.script, args);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.script;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
    ReplayRunner runner;
    const auto missing = runner.Replay("state\n", "--games-service " + (runner.dir / "none.json").string());
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_NE(missing.err.find("none.json"), std::string::npos) << missing.err;
    // A FIFO no one writes to is refused at once, not waited on.
    ASSERT_EQ(::mkfifo((runner.dir / "fifo").c_str(), 0644), 0);
    const auto fifo = runner.Replay("state\n", "--games-service " + (runner.dir / "fifo").string());
    EXPECT_EQ(fifo.exitCode, 2);
    EXPECT_NE(fifo.err.find("is not a regular file"), std::string::npos) << fifo.err;
}

} // namespace

namespace {

// The cloud button, tapped where it is drawn: it writes the save to the slot while signed in
// and does nothing while signed out.
TEST(GamesServiceScenarioTest, TheCloudButtonBesideTheSignInWritesTheSaveToTheSlot) {
    for (bool signedIn : {true, false}) {
        SCOPED_TRACE(signedIn ? "signed in" : "signed out");
        ReplayRunner runner;
        runner.Write(runner.Saves() / "gatehold.save", kFileRecord);
        // Signed in, the pause's save reaches the file but its commit fails: only the tap can
        // bring the slot up to date.
        runner.Write(runner.dir / "answers.json",
                     signedIn ? R"({"commit": ["InternalError"]})" : R"({"sign-in": ["Canceled"]})");
        const std::string args = "--games-service " + (runner.dir / "answers.json").string();
        // A first replay only finds the button, because tap needs coordinates and these are known
        // once it is drawn.
        const auto where = runner.Replay("until MainMenu\nframes 10\nlocate CloudSaveButton\n");
        ASSERT_EQ(where.exitCode, 0) << where.err;
        const auto& box = where.states.back();
        const double x = box["x"].get<double>() + box["w"].get<double>() / 2;
        const double y = box["y"].get<double>() + box["h"].get<double>() / 2;
        // Wipes what the first replay left in the slot; with the save written afresh below, the
        // second replay starts from kFileRecord alone.
        std::filesystem::remove_all(runner.Saves() / "games-service");
        runner.Write(runner.Saves() / "gatehold.save", kFileRecord);
        // In the signed-in round the pause must come before the tap: it uses up the one failing
        // commit, so the tap's commit gets the usual answer.
        const auto run = runner.Replay("until MainMenu\nframes 10\nstate\npause on\npause off\nframes 2\n"
                                       "frames 20\nstate\ntap " + std::to_string(x) + " " + std::to_string(y) +
                                           "\nframes 20\nstate\n",
                                       args);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        ASSERT_EQ(run.states.size(), 3u);
        // Null in both rounds, for different reasons: the commit failed, or nobody was signed in.
        EXPECT_EQ(run.states[1]["cloud"], nullptr);
        EXPECT_TRUE(run.states[1]["save"].is_object());
        if (signedIn) {
            EXPECT_EQ(run.states.back()["cloud"], run.states.back()["save"]);
        } else {
            EXPECT_EQ(run.states.back()["cloud"], nullptr);
        }
    }
}

} // namespace

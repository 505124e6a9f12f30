#include "ReplayRunner.h"

#include <algorithm>
#include <cctype>
#include <fstream>

// A player on two phones: this phone's save file and the saved-game slot another phone wrote
// each hold something the other lacks. Whatever the games service answers at start-up and
// however the run ends, neither copy may end up holding less than it did, and the next start
// loads the best of both.
namespace {

struct Record {
    double playTime = 0;
    int64_t best = 0;
    bool tutorials[3] = {};

    static Record Of(const nlohmann::json& j) {
        Record r;
        r.playTime = j.at("totalPlayTime").get<double>();
        r.best = j.at("highScore").get<int64_t>();
        r.tutorials[0] = j.at("hasCompletedTapTutorial").get<bool>();
        r.tutorials[1] = j.at("hasCompletedUpgradeTutorial").get<bool>();
        r.tutorials[2] = j.at("hasCompletedMoraleTutorial").get<bool>();
        return r;
    }
    static Record Read(const std::filesystem::path& path) {
        std::ifstream in(path);
        return Of(nlohmann::json::parse(in));
    }
    // Everything `before` held is here: its play time, its score, each tutorial it had done.
    bool Holds(const Record& before) const {
        for (int i = 0; i < 3; ++i)
            if (before.tutorials[i] && !tutorials[i]) return false;
        return playTime >= before.playTime && best >= before.best;
    }
    std::string Text() const {
        return "(" + std::to_string(playTime) + " s, best " + std::to_string(best) + ", tutorials " +
               (tutorials[0] ? "T" : "-") + (tutorials[1] ? "U" : "-") + (tutorials[2] ? "M" : "-") + ")";
    }
};

const char* kFile = R"({"totalPlayTime": 100.0, "highScore": 40, "hasCompletedTapTutorial": true,
    "hasCompletedUpgradeTutorial": true, "hasCompletedMoraleTutorial": false})";

struct SlotCase {
    const char* what;
    const char* slot;
};
const SlotCase kSlots[] = {
    {"the slot has the better score", R"({"totalPlayTime": 50.0, "highScore": 5000, "hasCompletedTapTutorial": true,
        "hasCompletedUpgradeTutorial": false, "hasCompletedMoraleTutorial": false})"},
    {"the slot has the morale tutorial", R"({"totalPlayTime": 50.0, "highScore": 10, "hasCompletedTapTutorial": true,
        "hasCompletedUpgradeTutorial": true, "hasCompletedMoraleTutorial": true})"},
    {"the slot has the longer play time", R"({"totalPlayTime": 900.0, "highScore": 10, "hasCompletedTapTutorial": true,
        "hasCompletedUpgradeTutorial": false, "hasCompletedMoraleTutorial": false})"},
};

// Frames are a quarter second, so the 10 s a request may take are 40 frames. The player stands
// by (morale and gold never change, so no tutorial holds the run whichever copy it loaded) and
// the state is printed in the frame of the last save.
const char* kPlay = "until MainMenu\nplay\nuntil InGame 3000\nframes 20\n";
struct Ending {
    const char* what;
    const char* script;
    bool savesAtLastState;  // the last save is the one made in the frame of the last state line
};
const Ending kEndings[] = {
    {"game over, then killed on its panel",
     "until RewardedVideo 4000\nclick DeclineButton\nuntil GameOver\nstate\nframes 60\n", true},
    {"a pause, then killed while playing on", "pause on\nstate\npause off\nframes 60\n", true},
    {"quit", "frames 20\nstate\nquit\n", false},
    {"killed right after a pause", "pause on\nstate\n", true},
};

struct StartUp {
    const char* what;
    const char* answers;  // the --games-service file
    bool signedIn;
};

class TwoPhoneSaveTest : public ::testing::TestWithParam<StartUp> {};

TEST_P(TwoPhoneSaveTest, NeitherCopyLosesAnythingAndTheNextStartLoadsTheBestOfBoth) {
    const StartUp& startUp = GetParam();
    ReplayRunner runner;
    int n = 0;
    for (const SlotCase& slotCase : kSlots) {
        for (const Ending& ending : kEndings) {
            SCOPED_TRACE(std::string(slotCase.what) + ", " + ending.what);
            const auto folder = runner.dir / std::to_string(++n);
            const auto saves = folder / "saves";
            const auto file = saves / "gatehold.save";
            const auto slot = saves / "games-service/saved-games/gatehold.save.bin";
            runner.Write(file, kFile);
            runner.Write(slot, slotCase.slot);
            runner.Write(folder / "answers.json", startUp.answers);
            const Record file0 = Record::Read(file), slot0 = Record::Read(slot);
            const std::string args = "--dt 0.25 --save-dir " + saves.string();

            const auto run = ReplayRunner::RunIn(folder, std::string(kPlay) + ending.script,
                                                 args + " --games-service " + (folder / "answers.json").string());
            ASSERT_EQ(run.exitCode, 0) << run.err;
            ASSERT_FALSE(run.states.empty());
            const nlohmann::json& last = run.states.back();
            EXPECT_EQ(last["signedIn"], startUp.signedIn);
            const Record file1 = Record::Read(file), slot1 = Record::Read(slot);
            EXPECT_TRUE(file1.Holds(file0)) << file0.Text() << " -> " << file1.Text();
            EXPECT_TRUE(slot1.Holds(slot0)) << slot0.Text() << " -> " << slot1.Text();
            // This phone's own play and score are in its file...
            const double played = last["frame"].get<double>() * 0.25;
            EXPECT_GE(file1.best, last["score"].get<int64_t>());
            EXPECT_GE(file1.playTime, last["playTime"].get<double>() - (ending.savesAtLastState ? 0.3 : 0));
            // ...and, when the save reached the slot, added to what the slot held.
            if (!startUp.signedIn) {
                EXPECT_EQ(slot1.Text(), slot0.Text()) << "a player signed out never writes the slot";
            } else if (slot1.Text() != slot0.Text()) {
                EXPECT_GE(slot1.best, last["score"].get<int64_t>());
                EXPECT_GE(slot1.playTime, slot0.playTime + played - 0.6) << "the time played here is not swallowed";
            }

            const auto next = ReplayRunner::RunIn(folder, "until MainMenu\nframes 8\nstate\npause on\npause off\n"
                                                          "frames 8\nstate\n", args);
            ASSERT_EQ(next.exitCode, 0) << next.err;
            ASSERT_EQ(next.states.size(), 2u);
            EXPECT_EQ(next.states[0]["highScore"], std::max(file1.best, slot1.best));
            EXPECT_GE(next.states[0]["playTime"].get<double>(), std::max(file1.playTime, slot1.playTime));
            const nlohmann::json& saved = next.states[1];
            ASSERT_TRUE(saved["save"].is_object() && saved["cloud"].is_object()) << saved.dump();
            EXPECT_EQ(saved["save"], saved["cloud"]);
            const Record both = Record::Of(saved["save"]);
            EXPECT_TRUE(both.Holds(file1) && both.Holds(slot1))
                << file1.Text() << " + " << slot1.Text() << " -> " << both.Text();
        }
    }
}

// A veteran (every tutorial done, a best of 100000) taps Play before the start-up load is in:
// the run waits for it, so no tutorial comes back and the saved best stands.
TEST(TwoPhoneSaveTest, ARunAskedForBeforeTheStartUpLoadStartsWithIt) {
    const char* answers[] = {R"({"open": [{"status": "Success", "frames": 240}]})", R"({"read": ["NoAnswer"]})",
                             R"({"sign-in": [{"status": "Success", "frames": 300}]})"};
    for (const char* answer : answers) {
        SCOPED_TRACE(answer);
        ReplayRunner runner;
        runner.Write(runner.Saves() / "gatehold.save", R"({"totalPlayTime": 100.0, "highScore": 100000,
            "hasCompletedTapTutorial": true, "hasCompletedUpgradeTutorial": true, "hasCompletedMoraleTutorial": true})");
        runner.Write(runner.dir / "answers.json", answer);
        const auto run = runner.Replay("until MainMenu\nplay\nframes 1\nstate\nuntil LoadingQueue 1200\nstate\n",
                                       "--games-service " + (runner.dir / "answers.json").string());
        ASSERT_EQ(run.exitCode, 0) << run.err << "the run never started or started with a tutorial";
        ASSERT_EQ(run.states.size(), 2u);
        EXPECT_EQ(run.states[0]["scene"], "MainMenu") << "the menu waits for the save";
        EXPECT_EQ(run.states[1]["highScore"], 100000);
        EXPECT_GE(run.states[1]["playTime"].get<double>(), 100 + run.states[1]["frame"].get<double>() / 60 - 0.05)
            << "the time waited is play time too";
    }
}

// A run that ends on the game-over panel and is killed there keeps its score.
TEST(TwoPhoneSaveTest, ARunKilledOnTheGameOverPanelKeepsItsScore) {
    ReplayRunner runner;
    runner.Write(runner.Saves() / "gatehold.save", R"({"totalPlayTime": 100.0, "highScore": 10,
        "hasCompletedTapTutorial": true, "hasCompletedUpgradeTutorial": true, "hasCompletedMoraleTutorial": true})");
    std::string letIn;
    for (int i = 0; i < 12; ++i) letIn += "action AllowToPass\nframes 2\n";
    const auto run = runner.Replay("until MainMenu\nplay\nuntil InGame 3000\n" + letIn +
                                       "until RewardedVideo 4000\nclick DeclineButton\nuntil GameOver\nstate\n",
                                   "--dt 0.25");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const int64_t score = run.states.back()["score"].get<int64_t>();
    ASSERT_GT(score, 10) << "the run set a new best";
    EXPECT_EQ(run.states.back()["save"]["highScore"], score) << "written as the panel opened";
    const auto next = runner.Replay("until MainMenu\nstate\n", "--dt 0.25");
    ASSERT_EQ(next.exitCode, 0) << next.err;
    EXPECT_EQ(next.states.back()["highScore"], score);
}

// Every start-up answer: each status of the sign-in, of the load's open and of its read, one
// that comes late but in time (4 s), one after its timeout, and none.
std::vector<StartUp> StartUps() {
    std::vector<StartUp> all{
        {"every answer comes", "{}", true},
        {"the sign-in fails", R"({"sign-in": ["InternalError"]})", false},
        {"the sign-in is cancelled", R"({"sign-in": ["Canceled"]})", false},
        {"the sign-in comes after its timeout", R"({"sign-in": [{"status": "Success", "frames": 60}]})", false},
        {"the sign-in never comes", R"({"sign-in": ["NoAnswer"]})", false},
    };
    static const std::vector<std::string> texts = [] {
        std::vector<std::string> t;
        for (const char* kind : {"open", "read"})
            for (const char* answer : {"\"TimeoutError\"", "\"InternalError\"", "\"AuthenticationError\"",
                                       "\"BadInputError\"", R"({"status": "Success", "frames": 16})",
                                       R"({"status": "Success", "frames": 60})", "\"NoAnswer\""})
                t.push_back(std::string("{\"") + kind + "\": [" + answer + "]}");
        return t;
    }();
    static const std::vector<std::string> names = [] {
        std::vector<std::string> t;
        for (const char* kind : {"open", "read"})
            for (const char* answer : {"times out", "fails", "is refused", "is bad input", "comes 4 s late",
                                       "comes after its timeout", "never comes"})
                t.push_back(std::string("the ") + kind + " at start-up " + answer);
        return t;
    }();
    for (size_t i = 0; i < texts.size(); ++i) all.push_back({names[i].c_str(), texts[i].c_str(), true});
    return all;
}

INSTANTIATE_TEST_SUITE_P(EveryStartUpAnswer, TwoPhoneSaveTest, ::testing::ValuesIn(StartUps()),
                         [](const ::testing::TestParamInfo<StartUp>& param) {
                             std::string name;
                             bool upper = true;
                             for (const char* p = param.param.what; *p; ++p) {
                                 if (!std::isalnum(static_cast<unsigned char>(*p))) {
                                     upper = true;
                                     continue;
                                 }
                                 name += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(*p))) : *p;
                                 upper = false;
                             }
                             return name;
                         });

} // namespace

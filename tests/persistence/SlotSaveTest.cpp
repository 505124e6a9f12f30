#include "SaveFixture.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Time.h"
#include "progression/ScoreManager.h"

#include <cctype>

using engine::games::LocalGamesService;
using engine::games::RequestKind;
using engine::games::ScriptedAnswer;
using engine::games::SignInStatus;

// The saved-game slot as a save reaches it: read first, then written with the merge of both.
namespace {

std::string Record(float playTime, int highScore, bool tap = false, bool upgrade = false, bool morale = false) {
    return FileDataHandler::ToJson(GameData{playTime, highScore, tap, upgrade, morale});
}

std::optional<GameData> Parsed(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    try {
        return FileDataHandler::FromJson(*text);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// Every field of `before` is held by `after`.
::testing::AssertionResult Holds(const GameData& after, const GameData& before) {
    if (MergeGameData(after, before) == after) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << FileDataHandler::ToJson(after) << " lacks part of "
                                         << FileDataHandler::ToJson(before);
}

enum class Slot { Merged, Unchanged, KeptAside };

struct CommitCase {
    const char* what;
    const char* slot;  // nullptr: never written
    ScriptedAnswer readBeforeWrite;
    Slot after;
};

void PrintTo(const CommitCase& c, std::ostream* os) { *os << c.what; }

class SlotCommitTest : public SaveFixture, public ::testing::WithParamInterface<CommitCase> {};

// This phone knows only its file (the slot could not be read at start-up); a run then reaches a
// best of 60 and the game saves.
TEST_P(SlotCommitTest, WhatASaveCommitsIsItsRecordMergedWithTheSlots) {
    const CommitCase& c = GetParam();
    const GameData file0{100, 4, false, true, false};
    WriteLocal(file0);
    if (c.slot) WriteCloudText(c.slot);
    const std::optional<std::string> slot0 = c.slot ? std::optional<std::string>(c.slot) : std::nullopt;
    Start();
    service->settings.requestTimeoutSeconds = 0.5;
    service->script.Push(RequestKind::Read, {"InternalError"});  // the load's
    service->script.Push(RequestKind::Read, c.readBeforeWrite);
    gpgs->InitGPGS();
    UntilLoaded();
    ASSERT_EQ(highScore.highestScore, 4);
    highScore.highestScore = 60;
    const double session = gm->PlaytimeSeconds() - 100;
    engine::LogCapture log;
    dpm->SaveGame();
    const std::optional<GameData> saved = Parsed(engine::Files::ReadAll(dir / fileName));
    ASSERT_TRUE(saved);
    Frames(60);
    EXPECT_EQ(gpgs->PendingRequests(), 0);
    EXPECT_FALSE(gpgs->IsCloudBusy());

    const auto slot1 = service->SlotText(fileName);
    const std::string file1 = engine::Files::ReadAll(dir / fileName);
    const auto names = std::filesystem::directory_iterator(dir / "games-service/saved-games");
    const bool keptAside = std::any_of(begin(names), end(names), [](const auto& e) {
        return e.path().filename().string().rfind("gatehold.save.bin.unreadable-", 0) == 0;
    });
    EXPECT_EQ(keptAside, c.after == Slot::KeptAside);
    if (c.after == Slot::Unchanged) {
        EXPECT_EQ(slot1, slot0) << "what the slot holds is unknown: it is not written";
        EXPECT_FALSE(log.Errors().empty());
        return;
    }
    ASSERT_TRUE(slot1);
    EXPECT_EQ(*slot1, file1) << "the file and the slot hold the same text";
    const std::optional<GameData> committed = Parsed(slot1);
    ASSERT_TRUE(committed);
    EXPECT_TRUE(Holds(*committed, *saved));
    // What was kept aside is no record of the game's, whatever a reader makes of it.
    if (const std::optional<GameData> before = c.after == Slot::KeptAside ? std::nullopt : Parsed(slot0)) {
        EXPECT_TRUE(Holds(*committed, *before));
        // The slot (another phone's) gains the time played here since the start.
        EXPECT_GE(committed->totalPlayTime, before->totalPlayTime + session - 0.01);
        // And the game goes on with all of it.
        EXPECT_EQ(highScore.highestScore, std::max(60, before->highScore));
        EXPECT_GE(gm->PlaytimeSeconds(), committed->totalPlayTime);
        EXPECT_EQ(gm->hasCompletedTapTutorial, before->hasCompletedTapTutorial);
        EXPECT_EQ(gm->hasCompletedMoraleTutorial, before->hasCompletedMoraleTutorial);
        EXPECT_TRUE(gm->hasCompletedUpgradeTutorial);
    } else {
        EXPECT_EQ(*committed, *saved);
    }
}

const std::string longer = Record(300, 9, true), betterScoreAndTutorials = Record(50, 5000, true, true, true),
                  worse = Record(50, 1), same = Record(100, 4, false, true, false),
                  tooLong = Record(300, 9) + std::string(LocalGamesService::maxSavedGameBytes, ' ');

INSTANTIATE_TEST_SUITE_P(
    Cases, SlotCommitTest,
    ::testing::Values(
        CommitCase{"the slot has more play time", longer.c_str(), {"Success"}, Slot::Merged},
        CommitCase{"the slot has less play time but the better score and every tutorial",
                   betterScoreAndTutorials.c_str(), {"Success"}, Slot::Merged},
        CommitCase{"the slot has less of everything", worse.c_str(), {"Success"}, Slot::Merged},
        CommitCase{"the slot holds what the file held", same.c_str(), {"Success"}, Slot::Merged},
        CommitCase{"the slot holds no save record", "{broken", {"Success"}, Slot::KeptAside},
        CommitCase{"the slot holds a record longer than a saved game may be", tooLong.c_str(), {"Success"},
                   Slot::KeptAside},
        CommitCase{"the slot was never written", nullptr, {"Success"}, Slot::Merged},
        CommitCase{"the slot is empty", "", {"Success"}, Slot::Merged},
        CommitCase{"the read times out", longer.c_str(), {"TimeoutError"}, Slot::Unchanged},
        CommitCase{"the read fails", longer.c_str(), {"InternalError"}, Slot::Unchanged},
        CommitCase{"the read is refused", longer.c_str(), {"AuthenticationError"}, Slot::Unchanged},
        CommitCase{"the read is bad input", longer.c_str(), {"BadInputError"}, Slot::Unchanged},
        CommitCase{"the read never comes", longer.c_str(), {"NoAnswer"}, Slot::Unchanged}),
    [](const ::testing::TestParamInfo<CommitCase>& param) {
        std::string name;
        for (const char* p = param.param.what; *p; ++p)
            if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
        return name;
    });

} // namespace

namespace {

// What the slot holds, frame by frame, while saves are on their way to it.
std::vector<GameData> SlotHistory(SaveFixture& f, int frames, const std::function<std::optional<std::string>()>& slot,
                                  const std::function<void(int)>& atFrame) {
    std::vector<GameData> seen;
    for (int i = 0; i < frames; ++i) {
        atFrame(i);
        f.Tick();
        if (const std::optional<GameData> now = Parsed(slot()); now && (seen.empty() || !(seen.back() == *now)))
            seen.push_back(*now);
    }
    return seen;
}

TEST_F(SaveFixture, ASecondSaveFollowsTheFirstAndTheSlotNeverGoesBack) {
    WriteLocal(GameData{100, 10, true, true, true});
    Start();
    gpgs->InitGPGS();
    UntilLoaded();
    // The first save's read of the slot is answered late; the game scores and saves again meanwhile.
    service->script.Push(RequestKind::Read, {"Success", 30});
    const auto slot = [this] { return service->SlotText(fileName); };
    const auto seen = SlotHistory(*this, 90, slot, [this](int frame) {
        if (frame == 0) {
            highScore.highestScore = 774;
            dpm->SaveGame();
        }
        if (frame == 5) {
            highScore.highestScore = 969;
            dpm->SaveGame();
            EXPECT_TRUE(gpgs->IsCloudBusy());
        }
    });
    ASSERT_FALSE(seen.empty());
    for (size_t i = 1; i < seen.size(); ++i) EXPECT_TRUE(Holds(seen[i], seen[i - 1])) << "step " << i;
    EXPECT_EQ(seen.back().highScore, 969);
    EXPECT_EQ(service->SlotText(fileName), engine::Files::ReadAll(dir / fileName)) << "the newest save is in both";
    EXPECT_EQ(gpgs->PendingRequests(), 0);
    EXPECT_FALSE(gpgs->IsCloudBusy());
}

TEST_F(SaveFixture, AQuitWhileASaveWaitsForItsReadStillPutsTheQuitSaveInTheSlot) {
    WriteLocal(GameData{100, 10, true, true, true});
    Start();
    gpgs->InitGPGS();
    UntilLoaded();
    service->script.Push(RequestKind::Read, {"Success", 300});
    highScore.highestScore = 500;
    dpm->SaveGame();
    Frames(10);
    highScore.highestScore = 800;
    rt.ApplicationQuit();
    const std::string file = engine::Files::ReadAll(dir / fileName);
    EXPECT_EQ(service->SlotText(fileName), file);
    EXPECT_EQ(Parsed(file)->highScore, 800);
}

TEST_F(SaveFixture, ASignInAnsweredAfterItsTimeoutLeavesTheGameAndTheServiceSignedOut) {
    WriteLocal(GameData{100, 40, true, true, false});
    WriteCloudText(Record(200, 70, false, false, true));
    Start();
    service->settings.requestTimeoutSeconds = 1;
    service->script.Push(RequestKind::SignIn, {"Success", 90});
    gpgs->InitGPGS();
    Frames(100);  // given up on after 60 frames, answered at 90
    ASSERT_TRUE(dpm->CurrentRecord());
    EXPECT_FALSE(gpgs->IsConnectedToGooglePlay());
    EXPECT_FALSE(service->IsAuthenticated()) << "the late answer is not taken half";
    highScore.highestScore = 55;
    dpm->SaveGame();
    Frames(10);
    EXPECT_EQ(service->SlotText(fileName), Record(200, 70, false, false, true)) << "a signed-out save leaves the slot";
    EXPECT_EQ(Parsed(engine::Files::ReadAll(dir / fileName))->highScore, 55);

    // The sign-in button: signed in, the slot is read and merged, and the next save holds both.
    gpgs->InitGPGS();
    Frames(10);
    UntilLoaded();
    EXPECT_TRUE(gpgs->IsConnectedToGooglePlay());
    EXPECT_EQ(highScore.highestScore, 70);
    EXPECT_TRUE(gm->hasCompletedMoraleTutorial && gm->hasCompletedUpgradeTutorial);
    dpm->SaveGame();
    Frames(10);
    const std::optional<GameData> both = Parsed(service->SlotText(fileName));
    ASSERT_TRUE(both);
    EXPECT_EQ(*both, *Parsed(engine::Files::ReadAll(dir / fileName)));
    EXPECT_TRUE(Holds(*both, GameData{200, 70, true, true, true}));
}

TEST_F(SaveFixture, TheTimeCountedBeforeTheFirstLoadIsAddedToTheSavedTotal) {
    WriteLocal(GameData{100, 1});
    Start();
    service->script.Push(RequestKind::SignIn, {"Success", 300});  // 5 s
    gpgs->InitGPGS();
    Frames(299);
    EXPECT_FALSE(dpm->CurrentRecord());
    UntilLoaded();
    EXPECT_NEAR(gm->PlaytimeSeconds(), 105, 0.1);
}

TEST_F(SaveFixture, ARequestLeftUnansweredWhileThePlayerIsPausedTimesOutInRealSeconds) {
    WriteLocal(GameData{100, 1, true, true, true});
    Start();
    gpgs->InitGPGS();
    UntilLoaded();
    gm->SetGameState(GameState::Pause);
    ASSERT_EQ(engine::Time::timeScale(), 0);
    service->script.Push(RequestKind::Read, {"NoAnswer"});
    dpm->SaveGame();
    Frames(590);
    EXPECT_TRUE(gpgs->IsCloudBusy());
    Frames(20);  // ten real seconds have gone by
    EXPECT_FALSE(gpgs->IsCloudBusy());
    EXPECT_EQ(gpgs->PendingRequests(), 0);
    highScore.highestScore = 9;
    dpm->SaveGame();
    Frames(10);
    EXPECT_EQ(Parsed(service->SlotText(fileName))->highScore, 9) << "the next save reaches the slot";
}

// A save that takes in a better score from the slot mid-run: the run's best is no new best then,
// until the run passes that one too.
TEST_F(SaveFixture, ABetterScoreTakenFromTheSlotMidRunIsNoFalseNewBest) {
    WriteLocal(GameData{100, 100, true, true, true});
    WriteCloudText(Record(50, 100000, true, true, true));
    Start();
    ScoreManager* score = nullptr;
    {
        engine::BuildScope scope;
        score = engine::CreateObject("ScoreManager")->AddComponent<ScoreManager>();
        score->highScoreData = &highScore;
    }
    service->script.Push(RequestKind::Read, {"InternalError"});  // the start-up load knows only the file
    gpgs->InitGPGS();
    UntilLoaded();
    score->IncreaseScore(592);
    ASSERT_TRUE(score->HasNewHighScore());
    dpm->SaveGame();
    Frames(10);
    EXPECT_EQ(score->GetHighScore(), 100000);
    EXPECT_FALSE(score->HasNewHighScore()) << "592 is no new best beside 100000";
    score->IncreaseScore(100000);
    EXPECT_TRUE(score->HasNewHighScore());
}

} // namespace

namespace {

// The time this phone played is added to the slot's once: a commit that landed counts as landed,
// also when its answer came after the game had given up on it, and a load counts what it took.
TEST_F(SaveFixture, ThePlayTimeOfThisPhoneIsAddedToTheSlotOnlyOnce) {
    WriteLocal(GameData{100, 1, true, true, true});
    WriteCloudText(Record(400, 1, true, true, true));  // another phone's
    Start();
    service->settings.requestTimeoutSeconds = 0.5;
    service->script.Push(RequestKind::Read, {"InternalError"});  // the start-up load knows only the file
    gpgs->InitGPGS();
    UntilLoaded();
    auto slotTime = [this] { return Parsed(service->SlotText(fileName))->totalPlayTime; };
    double played = gm->PlaytimeSeconds() - 100;  // by this phone, since it started
    service->script.Push(RequestKind::Commit, {"Success", 60});  // after its timeout
    for (int save = 0; save < 3; ++save) {
        SCOPED_TRACE(save);
        Frames(120);
        dpm->SaveGame();
        Frames(90);
        played += 3.5;
        // The other phone's 400 s and what this one had played when it saved.
        EXPECT_NEAR(slotTime(), 400 + played - 1.5, 0.1);
        EXPECT_NEAR(gm->PlaytimeSeconds(), 400 + played, 0.1) << "the game goes on with the slot's total";
    }
    // A reload (what every later sign-in answer brings) reads the slot: nothing is counted twice.
    dpm->Load();
    UntilLoaded();
    Frames(5);
    EXPECT_NEAR(gm->PlaytimeSeconds(), 400 + played + 5.0 / 60, 0.1);
    dpm->SaveGame();
    Frames(10);
    EXPECT_NEAR(slotTime(), gm->PlaytimeSeconds() - 10.0 / 60, 0.1);
}

} // namespace

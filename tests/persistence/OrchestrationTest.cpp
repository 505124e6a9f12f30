/*
 * Runs whole save and load sequences against a local games service that answers some frames after
 * it is asked. A test puts texts in the slot and the save file, calls Start to build the managers,
 * then InitGPGS, whose sign-in answer leads to the load. UntilLoaded ticks until a record is in
 * place, and the checks then compare the game state, the file and the slot. Since answers arrive
 * only as frames pass, checks made before further ticks look at requests still under way. Changes
 * to the service's settings or script come after Start, which creates it.
 */
#include "SaveFixture.h"
#include "platform/runtime/Log.h"
#include "progression/ScoreManager.h"

#include <cctype>

using engine::LogCapture;
using engine::games::LocalGamesService;
using engine::games::SavedGameRequestStatus;
using engine::games::SignInStatus;

namespace {

// Which record a load chooses, told by its play time. Local records carry high score 2, cloud
// ones 1, defaults 0: when both copies give a record, the better score and every finished
// tutorial of the other one are kept as well.
struct ChoiceCase {
    const char* what;
    SignInStatus signIn;
    SavedGameRequestStatus read;
    const char* cloud;  // text in the slot; nullptr: never written
    const char* local;  // text of the file; nullptr: no file
    float chosenPlayTime;
    int highScore;
};

// Uses the game's own serializer, so the result can be compared as text with what the slot or the
// last read holds.
std::string Record(float playTime, int highScore, bool tapDone = false) {
    return FileDataHandler::ToJson(GameData{playTime, highScore, tapDone});
}

// GoogleTest finds this by argument lookup and prints the description; without it a failing case
// would be shown as the raw bytes of the struct.
void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.what; }

class RecordChoiceTest : public SaveFixture, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(RecordChoiceTest, ChoosesBetweenCloudAndLocal) {
    const ChoiceCase& c = GetParam();
    LocalGamesService::Settings settings;
    settings.signInAnswer = c.signIn;
    settings.readAnswer = c.read;
    // The pointers are tested, not the texts: "" still writes an empty slot, while nullptr leaves
    // it unwritten. The table has a case for each.
    if (c.cloud) WriteCloudText(c.cloud);
    if (c.local) WriteLocalText(c.local);
    Start(settings);
    gpgs->InitGPGS();
    UntilLoaded();
    // 0.1 s is six frames of 1/60 s: room for a little time counted while loading, yet far less
    // than the 1 s between the 100 and 101 records.
    EXPECT_NEAR(gm->totalPlaytime, c.chosenPlayTime, 0.1) << c.what;
    EXPECT_EQ(highScore.highestScore, c.highScore) << c.what;
}

// The cases keep bare c_str() pointers, so these strings live at namespace scope; temporaries
// would be gone before a test body reads them.
const std::string cloud100 = Record(100, 1), local100 = Record(100, 2), local101 = Record(101, 2),
                  local99 = Record(99, 2, true), local50 = Record(50, 2);

// Time and score are decided separately. Cloud 100 with score 1 against local 99 with score 2
// gives time 100 and score 2. With an unparsable local file there is nothing to take over, so the
// score stays 1. After a failed read the local 50 is used although the slot holds 100.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecordChoiceTest,
    ::testing::Values(
        ChoiceCase{"equal play times give the cloud and the better score", SignInStatus::Success,
                   SavedGameRequestStatus::Success, cloud100.c_str(), local100.c_str(), 100, 2},
        ChoiceCase{"a longer local play time wins", SignInStatus::Success, SavedGameRequestStatus::Success,
                   cloud100.c_str(), local101.c_str(), 101, 2},
        ChoiceCase{"a shorter local play time loses but keeps its score", SignInStatus::Success,
                   SavedGameRequestStatus::Success, cloud100.c_str(), local99.c_str(), 100, 2},
        ChoiceCase{"an empty cloud text gives the local file", SignInStatus::Success, SavedGameRequestStatus::Success,
                   "", local50.c_str(), 50, 2},
        ChoiceCase{"an unparsable local file gives the cloud", SignInStatus::Success, SavedGameRequestStatus::Success,
                   cloud100.c_str(), "{broken", 100, 1},
        ChoiceCase{"an unparsable cloud text gives the local file", SignInStatus::Success,
                   SavedGameRequestStatus::Success, "{broken", local50.c_str(), 50, 2},
        ChoiceCase{"a failed read considers only the local file", SignInStatus::Success,
                   SavedGameRequestStatus::TimeoutError, cloud100.c_str(), local50.c_str(), 50, 2},
        ChoiceCase{"a failed sign-in loads from the local file", SignInStatus::Canceled,
                   SavedGameRequestStatus::Success, cloud100.c_str(), local50.c_str(), 50, 2},
        ChoiceCase{"the cloud alone", SignInStatus::Success, SavedGameRequestStatus::Success, cloud100.c_str(),
                   nullptr, 100, 1},
        ChoiceCase{"nothing anywhere gives defaults", SignInStatus::InternalError,
                   SavedGameRequestStatus::Success, nullptr, nullptr, 0, 0},
        ChoiceCase{"a slot never written and no file gives defaults", SignInStatus::Success,
                   SavedGameRequestStatus::Success, nullptr, nullptr, 0, 0}),
    [](const ::testing::TestParamInfo<ChoiceCase>& param) {
        std::string name;
        // GoogleTest accepts only letters, digits and underscores in a name, so "the cloud alone"
        // becomes "thecloudalone". Names must also be unique: two descriptions that differ just in
        // spaces or punctuation would clash. The cast is needed because isalnum is undefined for
        // negative char values.
        for (const char* p = param.param.what; *p; ++p)
            if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
        return name;
    });

// The table checks time and score only; this takes its 100 against 99 case and checks the flag of
// the record that lost.
TEST_F(SaveFixture, ALoadThatChoosesTheCloudKeepsTheFilesFinishedTutorial) {
    WriteCloudText(Record(100, 1));
    WriteLocalText(Record(99, 2, true));
    Start();
    gpgs->InitGPGS();
    UntilLoaded();
    EXPECT_TRUE(gm->hasCompletedTapTutorial);
}

TEST_F(SaveFixture, FirstStartSignedOutWithNoFileLoadsDefaults) {
    LocalGamesService::Settings s;
    s.signInAnswer = SignInStatus::InternalError;
    // A value no record holds, so the 0 expected at the end shows that the load wrote it and did
    // not merely leave it alone.
    highScore.highestScore = 77;
    Start(s);
    LogCapture log;
    gpgs->InitGPGS();
    EXPECT_TRUE(dpm->IsWaitingForGPGS()) << "the sign-in raises the flag before it is answered";
    UntilLoaded();
    const auto infos = log.Infos();
    // Only the last two lines are compared, as others may come before them. The assertion keeps
    // size() - 2 from wrapping round on a short list.
    ASSERT_GE(infos.size(), 2u);
    EXPECT_EQ(infos[infos.size() - 2], "File doesn't exist.");
    EXPECT_EQ(infos.back(), "No data was found. Initializing data to defaults.");
    EXPECT_EQ(highScore.highestScore, 0) << "the default record was handed over";
    EXPECT_FALSE(gpgs->IsConnectedToGooglePlay());
}

TEST_F(SaveFixture, SignedInLoadWaitsForTheCloudReadBeforeChoosing) {
    WriteCloudText(Record(10, 1));
    LocalGamesService::Settings s;
    // With 5 frames for an answer, Frames(5) is enough for the sign-in only. The requests for the
    // slot are still out then, so no record may have been chosen yet.
    s.answerDelayFrames = 5;
    Start(s);
    gpgs->InitGPGS();
    Frames(5);  // the sign-in answer arrives, the load opens the slot
    EXPECT_TRUE(dpm->IsWaitingForGPGS());
    EXPECT_FALSE(dpm->CurrentRecord());
    UntilLoaded();
    EXPECT_EQ(highScore.highestScore, 1);
    EXPECT_EQ(gpgs->PendingRequests(), 0);
}

TEST_F(SaveFixture, InitWhenAlreadySignedInDoesNothing) {
    Start();
    gpgs->InitGPGS();
    UntilLoaded();
    // A second sign-in request would raise this count, so comparing it before and after shows that
    // none was sent.
    const size_t pending = service->PendingAnswers();
    gpgs->InitGPGS();
    EXPECT_FALSE(dpm->IsWaitingForGPGS());
    EXPECT_EQ(service->PendingAnswers(), pending);
}

// InitGPGS is never called, so there is no current record. Saving then would put values that no
// load has filled in over a stored record; both the direct save and the one on quit must hold
// back.
TEST_F(SaveFixture, SaveBeforeTheFirstLoadWritesNothing) {
    Start();
    dpm->SaveGame();
    rt.ApplicationQuit();
    EXPECT_FALSE(engine::Files::IsRegularFile(dir / fileName));
    EXPECT_EQ(CloudText(), "(none)");
}

TEST_F(SaveFixture, SaveWritesTheFileThenCommitsTheSameTextToTheSlot) {
    Start({}, true);
    gpgs->InitGPGS();
    UntilLoaded();
    highScore.highestScore = 321;
    gm->hasCompletedMoraleTutorial = true;
    dpm->Save();
    // Read before any frame runs: the file is written within Save itself, while the commit to the
    // slot needs the frames that follow.
    const std::string file = engine::Files::ReadAll(dir / fileName);
    Frames(5);
    EXPECT_EQ(CloudText(), file);
    // Start turned useEncryption on, so the text goes through EncryptDecrypt before it is parsed.
    auto back = FileDataHandler::FromJson(dpm->Handler()->EncryptDecrypt(file));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->highScore, 321);
    EXPECT_TRUE(back->hasCompletedMoraleTutorial);
    EXPECT_FALSE(dpm->IsWaitingForGPGS());
}

TEST_F(SaveFixture, PauseSavesOnAndroidOnlyAndQuitSavesEverywhere) {
    struct Case {
        const char* platform;
        bool pauseSaves;
    };
    for (Case c : {Case{"Android", true}, Case{"Linux", false}}) {
        engine::Application::SetPlatform(c.platform);
        // The managers are built in the first round only. The second round changes the platform
        // under running managers, so the pause has to go by the platform of that moment.
        if (!gm) {
            Start();
            gpgs->InitGPGS();
            UntilLoaded();
        }
        // Removed before each event, so a file found afterwards can only come from that event.
        // Removing a file that does not exist is no error here.
        std::filesystem::remove(dir / fileName);
        rt.ApplicationPause(true);
        EXPECT_EQ(engine::Files::IsRegularFile(dir / fileName), c.pauseSaves) << c.platform;
        std::filesystem::remove(dir / fileName);
        rt.ApplicationPause(false);
        EXPECT_FALSE(engine::Files::IsRegularFile(dir / fileName)) << "resuming saves nothing";
    }
    // The platform is still Linux from the last round, where a pause saved nothing, so this file
    // comes from the quit.
    rt.ApplicationQuit();
    EXPECT_TRUE(engine::Files::IsRegularFile(dir / fileName));
}

TEST_F(SaveFixture, ALaterSignInReloadsButKeepsWhatWasReachedSince) {
    // The flags are tap, upgrade and morale in that order: only the upgrade tutorial is finished
    // in the file.
    WriteLocal(GameData{500, 40, false, true, false});
    LocalGamesService::Settings s;
    s.signInAnswer = SignInStatus::Canceled;
    Start(s);
    gpgs->InitGPGS();
    UntilLoaded();
    EXPECT_EQ(highScore.highestScore, 40);
    EXPECT_NEAR(gm->totalPlaytime, 500, 0.1);
    // Reached in play since the load: a better score and a finished tutorial.
    highScore.highestScore = 90;
    gm->hasCompletedTapTutorial = true;
    // Cleared although the file has it set, so only the reload can bring it back. The tap flag is
    // the reverse: set in play, not in the file. Both must end up true, and the score must be the
    // larger of 40 and 90.
    gm->hasCompletedUpgradeTutorial = false;
    Frames(60);
    const double played = gm->PlaytimeSeconds();
    // The leaderboard button signs in again; its answer reloads the older file.
    gpgs->ShowLeaderboard();
    // A record is already in place, so UntilLoaded alone could return before the reload has begun;
    // these frames let the sign-in answer arrive first.
    Frames(3);
    UntilLoaded();
    EXPECT_EQ(highScore.highestScore, 90);
    EXPECT_GE(gm->PlaytimeSeconds(), played);
    EXPECT_TRUE(gm->hasCompletedTapTutorial);
    EXPECT_TRUE(gm->hasCompletedUpgradeTutorial) << "a flag set in the file stays set";
    EXPECT_EQ(service->LeaderboardScreensShown(), 1);
}

TEST_F(SaveFixture, TwoSignInAnswersInQuickSuccessionLoadTwiceOneAfterTheOther) {
    WriteLocal(GameData{5, 3});
    LocalGamesService::Settings s;
    s.signInAnswer = SignInStatus::InternalError;
    Start(s);
    LogCapture log;
    gpgs->InitGPGS();
    // No frame has run since the first call, so the game is not signed in yet and this sends a
    // second request.
    gpgs->InitGPGS();
    UntilLoaded();
    // UntilLoaded may stop between the two loads; the extra frames let the second one finish.
    Frames(10);
    int loads = 0;
    // Each true comparison adds 1. The exact count of 2 fails for a dropped load as well as for a
    // third one.
    for (const auto& line : log.Infos()) loads += line == "data after deserialization: GameData";
    EXPECT_EQ(loads, 2);
}

TEST_F(SaveFixture, OverlappingSaveAndLoadOpensAreEachHandledForTheirOwnRequest) {
    WriteCloudText(Record(10, 1));
    Start();
    gpgs->InitGPGS();
    UntilLoaded();
    // A save (open for writing) and then a cloud-button read (open for reading) before either
    // is answered: the save still commits and the read still reads.
    highScore.highestScore = 55;
    dpm->SaveGame();
    gpgs->OpenSavedGame(false);
    // Both opens are counted, so the second has not taken the place of the first.
    EXPECT_EQ(gpgs->PendingRequests(), 2);
    Frames(1);
    EXPECT_TRUE(dpm->IsWaitingForGPGS()) << "one request is still unanswered";
    Frames(5);
    EXPECT_FALSE(dpm->IsWaitingForGPGS());
    EXPECT_EQ(gpgs->PendingRequests(), 0);
    // Start left scrambling off, so the slot's text is parsed as it stands.
    auto committed = FileDataHandler::FromJson(CloudText());
    ASSERT_TRUE(committed);
    EXPECT_EQ(committed->highScore, 55);
    EXPECT_TRUE(gpgs->HasDataToLoad());
}

TEST_F(SaveFixture, AFailedOpenClearsTheFlagAndKeepsTheLastRead) {
    WriteCloudText(Record(10, 1));
    Start();
    gpgs->InitGPGS();
    UntilLoaded();
    ASSERT_TRUE(gpgs->HasDataToLoad());
    // Changed on the running service after the load, so only the next open fails and there is an
    // earlier read to keep.
    service->settings.openAnswer = SavedGameRequestStatus::InternalError;
    gpgs->OpenSavedGame(false);
    EXPECT_TRUE(dpm->IsWaitingForGPGS());
    Frames(3);
    EXPECT_FALSE(dpm->IsWaitingForGPGS());
    EXPECT_TRUE(gpgs->HasDataToLoad());
    EXPECT_EQ(gpgs->GetLoadedData(), Record(10, 1));
}

TEST_F(SaveFixture, DuplicateManagersGoAndTheFirstStays) {
    Start();
    LogCapture log;
    {
        // As in Start, the components are added inside a scope, and the checks wait until it has
        // closed.
        engine::BuildScope scope;
        engine::GameObject* o = engine::CreateObject("Copies");
        o->AddComponent<DataPersistenceManager>();
        o->AddComponent<GPGSManager>();
    }
    EXPECT_EQ(DataPersistenceManager::instance.Get(), dpm);
    EXPECT_EQ(GPGSManager::instance.Get(), gpgs);
    // The whole list is compared: the second DataPersistenceManager logs one error, and the second
    // GPGSManager adds none.
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"Found more than one Data Persistence Manager in the scene."});
}

TEST_F(SaveFixture, ScoresReachTheLeaderboardOnlyWhenSignedIn) {
    LocalGamesService::Settings s;
    s.signInAnswer = SignInStatus::Canceled;
    Start(s);
    ScoreManager* score = nullptr;
    {
        engine::BuildScope scope;
        score = engine::CreateObject("ScoreManager")->AddComponent<ScoreManager>();
        score->highScoreData = &highScore;
    }
    gpgs->InitGPGS();
    UntilLoaded();
    score->IncreaseScore(10);
    gpgs->SendScoreToLeaderboard();
    Frames(3);
    EXPECT_TRUE(service->Leaderboard(gpgs->settings->leaderboardId).empty());
    // From here on a sign-in succeeds, so the next InitGPGS connects the same managers.
    service->settings.signInAnswer = SignInStatus::Success;
    gpgs->InitGPGS();
    UntilLoaded();
    Frames(3);
    // The report reads the run's score at the moment it is sent.
    for (int add : {20, -20, 10}) {
        // The score stands at 10, so the reports carry 30, 10 and 20. All are sent before a frame
        // runs; a score read later would give 20 three times. The board is sorted best first,
        // hence 30 in front and 10 last. The 10 sent while signed out must not turn up later, or
        // there would be four entries.
        score->IncreaseScore(add);
        gpgs->SendScoreToLeaderboard();
    }
    Frames(3);
    const auto board = service->Leaderboard(gpgs->settings->leaderboardId);
    ASSERT_EQ(board.size(), 3u);
    EXPECT_EQ(board[0].score, 30);
    EXPECT_EQ(board[2].score, 10);
}

TEST_F(SaveFixture, NoScoreManagerReportsNothing) {
    Start();
    gpgs->InitGPGS();
    UntilLoaded();
    Frames(3);
    // Makes sure the empty board below is due to the absent ScoreManager and not to a missing
    // sign-in.
    ASSERT_TRUE(gpgs->IsConnectedToGooglePlay());
    gpgs->SendScoreToLeaderboard();
    Frames(3);
    EXPECT_TRUE(service->Leaderboard(gpgs->settings->leaderboardId).empty());
}

} // namespace

namespace {

TEST_F(SaveFixture, AFirstSaveThatFailsBeforeMakingATextCommitsNothing) {
    WriteCloudText(Record(300, 9));
    // A directory cannot be created beneath a regular file, so every save to blocker/sub fails.
    // The path is set before Start, so the managers are built with it.
    engine::Files::WriteAll(dir / "blocker", "a file where the save directory should be");
    engine::Application::SetPersistentDataPath(dir / "blocker/sub");
    Start();
    gpgs->InitGPGS();
    UntilLoaded();
    // The record came from the slot, so a load has finished and the save below is really tried,
    // not skipped for want of a record.
    ASSERT_EQ(highScore.highestScore, 9);
    LogCapture log;
    dpm->SaveGame();
    Frames(10);
    EXPECT_EQ(log.Errors().size(), 1u) << "the save's own error";
    EXPECT_EQ(CloudText(), Record(300, 9)) << "the slot's record is not wiped by an empty text";
    EXPECT_FALSE(dpm->IsWaitingForGPGS());
}

} // namespace

namespace {

TEST_F(SaveFixture, UnansweredRequestsTimeOutAsFailuresAndTheirLateAnswersAreIgnored) {
    WriteLocal(GameData{70, 8});
    Start();
    // One second is 60 frames: after 59 the request is still open, after 61 it has been given up.
    // The 40 frames further down carry the count past 90, when the scripted answer comes.
    service->settings.requestTimeoutSeconds = 1;
    service->script.Push(engine::games::RequestKind::SignIn, {"Success", 90});  // later than the timeout
    gpgs->InitGPGS();
    Frames(59);
    EXPECT_TRUE(dpm->IsWaitingForGPGS());
    EXPECT_FALSE(dpm->CurrentRecord()) << "no load before the sign-in is given up on";
    Frames(2);
    UntilLoaded();
    EXPECT_FALSE(gpgs->IsConnectedToGooglePlay()) << "taken as a failed sign-in";
    EXPECT_EQ(highScore.highestScore, 8) << "the load went on from the file";
    LogCapture log;
    Frames(40);  // the late answer arrives
    EXPECT_FALSE(gpgs->IsConnectedToGooglePlay());
    EXPECT_FALSE(dpm->IsAlreadyLoading()) << "and starts no second load";

    // A read that never comes: the load waits one timeout, then uses the file.
    service->script.Push(engine::games::RequestKind::Read, {"NoAnswer"});
    gpgs->InitGPGS();
    Frames(10);
    // The sign-in worked this time, so what is still loading waits for the read. The 70 frames
    // that follow outlast its 60-frame timeout.
    ASSERT_TRUE(gpgs->IsConnectedToGooglePlay());
    EXPECT_TRUE(dpm->IsAlreadyLoading());
    Frames(70);
    EXPECT_FALSE(dpm->IsAlreadyLoading());
    EXPECT_FALSE(dpm->IsWaitingForGPGS());
    EXPECT_EQ(gpgs->PendingRequests(), 0);
}

TEST_F(SaveFixture, TheSaveMadeOnQuitReachesTheSlotBeforeTheProgramEnds) {
    LocalGamesService::Settings slow;
    slow.answerDelayFrames = 30;
    Start(slow);
    gpgs->InitGPGS();
    // At 30 frames for an answer the sign-in and the slot requests add up, so the limit is raised
    // above the usual 120.
    UntilLoaded(400);
    highScore.highestScore = 444;
    Frames(3);
    // No frame is ticked after this, so the quit itself has to see the commit through to the slot.
    rt.ApplicationQuit();
    const std::string file = engine::Files::ReadAll(dir / fileName);
    EXPECT_EQ(CloudText(), file);
    EXPECT_NE(file.find("444"), std::string::npos);
}

} // namespace

namespace {

TEST_F(SaveFixture, TheScreenshotIsA1024By700PictureOfTheScreenAndBlackWithoutOne) {
    Start();
    const auto black = gpgs->getScreenshot();
    ASSERT_EQ(black.width, 1024);
    ASSERT_EQ(black.height, 700);
    // Four bytes a pixel, 2,867,200 in all. The first pixel is opaque black: colour byte 0 is 0
    // and the alpha byte 3 is 255.
    ASSERT_EQ(black.rgba.size(), 1024u * 700u * 4u);
    EXPECT_EQ(black.rgba[0], 0);
    EXPECT_EQ(black.rgba[3], 255);
    GPGSManager::readScreen = [](engine::games::Picture& p) {
        std::fill(p.rgba.begin(), p.rgba.end(), 200);
        return true;
    };
    EXPECT_EQ(gpgs->getScreenshot().rgba[5000], 200);
    // The hook is static and would otherwise stay set for later tests in the same process.
    GPGSManager::readScreen = nullptr;
}

TEST_F(SaveFixture, TheSaveWithPlayedTimeAndTheLoadByNameGoThroughAnOpenedSlot) {
    Start();
    gpgs->InitGPGS();
    UntilLoaded();
    engine::games::SavedGameMetadata opened;
    // The callback fills `opened` by reference while frames run, so the variable has to stay alive
    // until the answer has come.
    service->OpenWithAutomaticConflictResolution(fileName, engine::games::DataSource::ReadCacheOrNetwork,
                                                 engine::games::ConflictResolutionStrategy::UseLongestPlaytime,
                                                 [&](SavedGameRequestStatus, engine::games::SavedGameMetadata m) { opened = m; });
    Frames(2);
    ASSERT_TRUE(opened.isOpen);
    const std::string text = Record(42, 7);
    // The text says 42 and the argument 42.5, so finding 42.5 in the metadata shows that the
    // argument was stored, not the record's own time.
    gpgs->SaveGame(opened, std::vector<uint8_t>(text.begin(), text.end()), 42.5);
    Frames(2);
    EXPECT_EQ(CloudText(), text);
    const std::string meta = engine::Files::ReadAll(dir / ("games-service/saved-games/" + fileName + ".meta.json"));
    EXPECT_NE(meta.find("Saved game at "), std::string::npos) << meta;
    EXPECT_NE(meta.find("42.5"), std::string::npos) << meta;
    // Written behind the service's back, so the text expected next can only come from a fresh read
    // and not from one kept earlier.
    WriteCloudText(Record(9, 9));
    gpgs->LoadGameData(opened);
    Frames(2);
    EXPECT_EQ(gpgs->GetLoadedData(), Record(9, 9));
    gpgs->ShowSelectUI();
    Frames(2);
    EXPECT_EQ(gpgs->PendingRequests(), 0);
}

} // namespace

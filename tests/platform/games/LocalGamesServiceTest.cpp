/*
 * Runs the local games service on a temporary directory and checks its sign-in, leaderboards,
 * saved-game slot, scripted answers and settings. Requests take a callback that is answered from a
 * later Pump, so the helpers send a request, pump, and then hand back what the callback stored.
 * The tests also write files behind the service's back, then check what it reads, what it logs and
 * which files remain. A thread running through them is that data which cannot be read is moved
 * aside or left alone, not overwritten.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <functional>

#include "../../persistence/TempDir.h"
#include "platform/games/LocalGamesService.h"
#include "platform/runtime/Files.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"

using engine::Files;
using engine::LogCapture;
using namespace engine::games;
namespace fs = std::filesystem;

namespace {

// A signed-in local service over a directory of the test's own.
struct SignedInService {
    // Only a reference, so the TempDir has to be declared before this object and outlive it.
    TempDir& dir;
    LocalGamesService service;
    // The order matters: the service is activated, the sign-in is requested, and Pump delivers its
    // answer. Without the Pump the sign-in would still be waiting when the test starts.
    explicit SignedInService(TempDir& d) : dir(d), service(d / "gs", {}) {
        service.Activate();
        service.Authenticate([](SignInStatus) {});
        service.Pump();
    }
    std::string BoardPath() const { return dir / "gs/leaderboards/leaderboard_high_scores.json"; }
    // Puts the text straight into the board's file, past the service, so a test can give it
    // content that the service would not write itself.
    void WriteBoard(const std::string& text) const {
        Files::CreateDirectories(dir / "gs/leaderboards");
        Files::WriteAll(BoardPath(), text);
    }
    // Asks the service, not the file, and keeps the order in which the service lists the entries.
    std::vector<int64_t> Scores() const {
        std::vector<int64_t> scores;
        for (const auto& e : service.Leaderboard("leaderboard_high_scores")) scores.push_back(e.score);
        return scores;
    }
    // The answer is ignored; callers judge by the board afterwards. The Pump completes the report
    // before this returns.
    void Report(int64_t score) {
        service.ReportScore(score, "leaderboard_high_scores", [](bool) {});
        service.Pump();
    }
};

// Directory order is unspecified, so the names are sorted. Tests rely on that when they pick an
// entry by index, as in names[1].
std::vector<std::string> Entries(const std::string& directory) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(directory)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(LocalGamesServiceTest, ALeaderboardFileIsReadEntryByEntryAndNeverLosesAScore) {
    struct Case {
        const char* what;
        std::string board;
        std::vector<int64_t> read;   // what the board shows
        bool keptAside;              // the next score starts a new board beside the old file
    };
    // A score counts if it is a whole number that fits in int64_t: 850.0 is read as 850, while
    // 12.5 is skipped. 18446744073709551615 is 2^64-1 and would turn into -1 in a plain cast, so
    // it must be skipped, as must 1e19. The last case is a valid empty list, but two bytes over
    // the limit with its brackets, so it is refused for its length alone.
    const Case cases[] = {
        {"a wrong field type skips that entry only",
         R"([{"score": 300, "when": "a"}, {"score": "lots"}, {"score": 120}, {"score": 50, "when": 7}])", {300, 120, 50},
         false},
        {"a score with a date that is not a text keeps its score",
         R"([{"score": 700, "when": 3}, {"score": 600, "when": "ok"}])", {700, 600}, false},
        {"whole scores written as floats", R"([{"score": 850.0}, {"score": 12.5}, {"score": -3.0}])", {850, -3}, false},
        {"the 64-bit range and no wrap to -1",
         R"([{"score": 9223372036854775807}, {"score": 18446744073709551615}, {"score": -9223372036854775808},
             {"score": 1e19}])",
         {9223372036854775807LL, std::numeric_limits<int64_t>::min()}, false},
        {"entries that are not objects", R"([1, null, "x", [], {"when": "no score"}, {"score": 5}])", {5}, false},
        {"not a list", R"({"score": 5})", {}, true},
        {"not JSON", "[{\"score\": 5},", {}, true},
        {"longer than a board can be", "[" + std::string(LocalGamesService::maxLeaderboardFileBytes, ' ') + "]", {},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        SignedInService s(dir);
        s.WriteBoard(c.board);
        {
            // The capture ends with this block, so messages from the report below are not counted.
            // Five entries are skipped in the case of entries that are not objects, and still
            // there is just one error.
            LogCapture log;
            EXPECT_EQ(s.Scores(), c.read);
            EXPECT_EQ(log.Errors().size(), 1u) << "what was skipped is logged once";
        }
        // The risky moment is the write: a new score rewrites the board, and whatever was not read
        // would be lost with it.
        s.Report(200);
        const auto names = Entries(dir / "gs/leaderboards");
        if (c.keptAside) {
            ASSERT_EQ(names.size(), 2u);
            // The old file's name is the start of the new one, so the old name sorts first and the
            // file kept aside is names[1]. Only the prefix is compared, since the rest of the name
            // is not fixed.
            EXPECT_EQ(names[1].rfind("leaderboard_high_scores.json.unreadable-", 0), 0u) << names[1];
            EXPECT_EQ(Files::ReadAll(dir / ("gs/leaderboards/" + names[1])), c.board) << "nothing of it is lost";
            EXPECT_EQ(s.Scores(), std::vector<int64_t>{200});
        } else {
            EXPECT_EQ(names, std::vector<std::string>{"leaderboard_high_scores.json"});
            std::vector<int64_t> expected = c.read;
            expected.push_back(200);
            // Sorting through reverse iterators puts the highest first: 300, 120, 50 and the new
            // 200 become 300, 200, 120, 50.
            std::sort(expected.rbegin(), expected.rend());
            EXPECT_EQ(s.Scores(), expected) << "every score that was read is still there";
        }
    }
}

TEST(LocalGamesServiceTest, AHugeDateTextIsCutAndABoardThatCannotBeReadIsNotWritten) {
    TempDir dir;
    SignedInService s(dir);
    s.WriteBoard(R"([{"score": 1, "when": ")" + std::string(200000, 'w') + R"("}])");
    const auto board = s.service.Leaderboard("leaderboard_high_scores");
    ASSERT_EQ(board.size(), 1u);
    EXPECT_EQ(board[0].when, std::string(LocalGamesService::maxEntryTextBytes, 'w'));
    // A date cut inside a character stays valid text.
    s.WriteBoard(R"([{"score": 1, "when": ")" + std::string(LocalGamesService::maxEntryTextBytes - 1, 'a') + "\xc3\xa9" +
                 R"("}])");
    // The two-byte character starts on the last byte allowed, so only half of it would fit. It is
    // dropped whole, which leaves one byte less than the limit.
    EXPECT_EQ(s.service.Leaderboard("leaderboard_high_scores")[0].when,
              std::string(LocalGamesService::maxEntryTextBytes - 1, 'a'));

    // /proc/self/mem opens and cannot be read: it is never replaced by a board of one score.
    fs::remove(s.BoardPath());
    fs::create_symlink("/proc/self/mem", s.BoardPath());
    // It starts as true so that a callback that is never called fails the test too.
    bool stored = true;
    s.service.ReportScore(5, "leaderboard_high_scores", [&](bool ok) { stored = ok; });
    s.service.Pump();
    EXPECT_FALSE(stored);
    // A board written through a temporary file and a rename would have put a regular file in place
    // of the link.
    EXPECT_TRUE(fs::is_symlink(s.BoardPath()));
}

TEST(LocalGamesServiceTest, ScriptedAnswersComeInOrderWithTheirDelaysThenTheSettingsAnswer) {
    TempDir dir;
    SignedInService s(dir);
    // The delay belongs to the answer from the settings, used once the script is empty. Here that
    // is the fourth report, answered in the first Pump.
    s.service.settings.answerDelayFrames = 1;
    s.service.script.Push(RequestKind::Leaderboard, {"InternalError"});
    s.service.script.Push(RequestKind::Leaderboard, {"NoAnswer"});
    s.service.script.Push(RequestKind::Leaderboard, {"Success", 3});
    std::vector<std::string> answers;
    // The reports 0 to 3 take the scripted answers in order: 0 fails, 1 is never answered, 2
    // succeeds on the third Pump, and 3 falls back to the settings. The index is captured by value
    // because the callbacks run after the loop has moved on.
    for (int i = 0; i < 4; ++i)
        s.service.ReportScore(10 + i, "leaderboard_high_scores",
                              [&answers, i](bool ok) { answers.push_back(std::to_string(i) + (ok ? "+" : "-")); });
    s.service.Pump();
    EXPECT_EQ(answers, (std::vector<std::string>{"0-", "3+"})) << "the slow answer is not due yet; one never comes";
    s.service.Pump();
    s.service.Pump();
    EXPECT_EQ(answers, (std::vector<std::string>{"0-", "3+", "2+"}));
    // Reports 2 and 3 carried the scores 12 and 13, and the higher is listed first.
    EXPECT_EQ(s.Scores(), (std::vector<int64_t>{13, 12})) << "a failed or unanswered report stores nothing";

    // The chooser picks the one saved game there is, and closes when there is none.
    std::vector<std::string> picked;
    // Records each outcome as "status:filename". The filename stays empty when nothing was chosen,
    // and the file's ".bin" ending is not part of it.
    auto choose = [&] {
        s.service.ShowSelectSavedGameUI("Select saved game", 5, false, true, [&](SelectUIStatus st, SavedGameMetadata m) {
            picked.push_back(ToString(st) + ":" + m.filename);
        });
        s.service.Pump();
    };
    choose();
    Files::CreateDirectories(dir / "gs/saved-games");
    Files::WriteAll(dir / "gs/saved-games/gatehold.save.bin", "x");
    choose();
    s.service.script.Push(RequestKind::Select, {"InternalError"});
    choose();
    EXPECT_EQ(picked, (std::vector<std::string>{"UserClosedUI:", "SavedGameSelected:gatehold.save", "InternalError:"}));

    // At the end of the program every answer still owed comes at once.
    s.service.script.Push(RequestKind::Leaderboard, {"Success", 1000});
    bool late = false;
    s.service.ReportScore(1, "leaderboard_high_scores", [&](bool) { late = true; });
    // With a delay of 1000 the answer is far off, and no Pump follows: the callback has to run
    // inside this call.
    s.service.FinishPendingRequests();
    EXPECT_TRUE(late);
}

// Building the service is enough to clear the leftovers; no Activate or sign-in is needed. Files
// with ".tmp-" after their name go, and the finished save beside them stays as it is.
TEST(LocalGamesServiceTest, StaleTemporariesOfTheSlotAndTheBoardsGoWhenTheServiceStarts) {
    TempDir dir;
    Files::CreateDirectories(dir / "gs/saved-games");
    Files::CreateDirectories(dir / "gs/leaderboards");
    Files::WriteAll(dir / "gs/saved-games/gatehold.save.bin", "kept");
    Files::WriteAll(dir / "gs/saved-games/gatehold.save.bin.tmp-a1B2c3", "half");
    Files::WriteAll(dir / "gs/leaderboards/board.json.tmp-Zz9Yy8", "half");
    LocalGamesService service(dir / "gs", {});
    EXPECT_EQ(Entries(dir / "gs/saved-games"), std::vector<std::string>{"gatehold.save.bin"});
    EXPECT_TRUE(Entries(dir / "gs/leaderboards").empty());
}

} // namespace

namespace {

// The saved game "gatehold.save", opened, read and written through a signed-in service.
struct Slot {
    SignedInService& s;
    std::string Path() const { return s.dir / "gs/saved-games/gatehold.save.bin"; }
    // Asks for the slot and pumps, so the metadata is filled in before it returns. If opening
    // fails, the caller sees that isOpen is false.
    SavedGameMetadata Open() {
        SavedGameMetadata opened;
        s.service.OpenWithAutomaticConflictResolution("gatehold.save", DataSource::ReadCacheOrNetwork,
                                                      ConflictResolutionStrategy::UseLongestPlaytime,
                                                      [&](SavedGameRequestStatus, SavedGameMetadata m) { opened = m; });
        s.service.Pump();
        return opened;
    }
    // Starts from TimeoutError and "(no answer)", so a callback that never runs can be told from
    // an empty slot. Open() is an argument and pumps by itself; it is finished before the read is
    // requested, and the second Pump answers the read.
    std::pair<SavedGameRequestStatus, std::string> Read() {
        std::pair<SavedGameRequestStatus, std::string> got{SavedGameRequestStatus::TimeoutError, "(no answer)"};
        s.service.ReadBinaryData(Open(), [&](SavedGameRequestStatus st, std::vector<uint8_t> b) {
            got = {st, std::string(b.begin(), b.end())};
        });
        s.service.Pump();
        return got;
    }
    // Opens the slot afresh for each commit rather than reusing older metadata. As in Read,
    // TimeoutError remains if no answer comes.
    SavedGameRequestStatus Commit(const std::string& text, bool keepAside) {
        SavedGameUpdate update;
        update.keepReplacedDataAside = keepAside;
        SavedGameRequestStatus got = SavedGameRequestStatus::TimeoutError;
        s.service.CommitUpdate(Open(), update, std::vector<uint8_t>(text.begin(), text.end()),
                               [&](SavedGameRequestStatus st, SavedGameMetadata) { got = st; });
        s.service.Pump();
        return got;
    }
};

// Puts something other than a normal save at the slot's path, reads it, and then commits. A file
// that is too long is moved aside and read as an empty slot, so the commit succeeds; one of
// exactly the maximum length is still read in full. Opening a FIFO for reading normally blocks
// until a writer appears, so the service has to refuse it with InternalError, and the commit must
// not replace it.
TEST(LocalGamesServiceTest, ASlotFileThatIsNoSavedGameIsNeverReadWholeNorWaitedOnNorLost) {
    using R = SavedGameRequestStatus;
    struct Case {
        const char* what;
        std::function<void(const std::string& path)> make;
        R read;
        std::string readText;
        bool keptAsideOnRead;  // and the next commit writes a fresh slot
        R commit;              // a commit after the read
    };
    const Case cases[] = {
        {"longer than a saved game may be (2 GB, sparse)",
         [](const std::string& p) {
             // Growing the file to 2 << 30 = 2147483648 bytes this way writes no data, so on a
             // file system with sparse files it takes hardly any space.
             Files::WriteAll(p, "x");
             fs::resize_file(p, 2ull << 30);
         },
         R::Success, "", true, R::Success},
        {"exactly as long as a saved game may be",
         [](const std::string& p) { Files::WriteAll(p, std::string(LocalGamesService::maxSavedGameBytes, 'x')); },
         R::Success, std::string(LocalGamesService::maxSavedGameBytes, 'x'), false, R::Success},
        {"a FIFO no one writes to", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); },
         R::InternalError, "", false, R::InternalError},
        {"a link to a FIFO",
         [](const std::string& p) {
             ASSERT_EQ(::mkfifo((p + ".fifo").c_str(), 0644), 0);
             // The link holds only a file name, which is resolved in the link's own folder, so it
             // reaches the FIFO made on the line before.
             fs::create_symlink(fs::path(p).filename().string() + ".fifo", p);
         },
         R::InternalError, "", false, R::InternalError},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        SignedInService s(dir);
        Slot slot{s};
        Files::CreateDirectories(dir / "gs/saved-games");
        c.make(slot.Path());
        LogCapture log;
        const auto [status, text] = slot.Read();
        EXPECT_EQ(status, c.read);
        EXPECT_EQ(text.size(), c.readText.size());
        // Comparing to a bool keeps a mismatch from printing both texts, which can be as long as
        // the largest saved game.
        EXPECT_EQ(text == c.readText, true);
        const auto names = Entries(dir / "gs/saved-games");
        // The search goes by prefix over all names, because the folder's content differs by case:
        // the linked FIFO, for example, adds an entry of its own.
        const bool aside = std::any_of(names.begin(), names.end(), [](const std::string& n) {
            return n.rfind("gatehold.save.bin.unreadable-", 0) == 0;
        });
        EXPECT_EQ(aside, c.keptAsideOnRead);
        if (c.read != R::Success || c.keptAsideOnRead) {
            ASSERT_FALSE(log.Errors().empty()) << "refused with a message";
        }
        EXPECT_EQ(slot.Commit("new", false), c.commit);
        if (c.commit == R::Success) {
            EXPECT_EQ(s.service.SlotText("gatehold.save"), std::optional<std::string>("new"));
        } else {
            struct stat info {};
            // stat follows links, so the same check covers the FIFO itself and the link to it. If
            // either had been replaced by a regular file, S_ISFIFO would be false.
            ASSERT_EQ(::stat(slot.Path().c_str(), &info), 0);
            EXPECT_TRUE(S_ISFIFO(info.st_mode)) << "the FIFO is still there, not replaced by a file";
        }
    }
}

// With keepReplacedDataAside set, a commit first saves the slot's present content under an
// ".unreadable-" name, whatever that content is. An empty slot gives no such copy, so the first
// commit leaves only the save and its metadata file.
TEST(LocalGamesServiceTest, ACommitAskedToKeepWhatTheSlotHeldKeepsACopyFirst) {
    TempDir dir;
    SignedInService s(dir);
    Slot slot{s};
    // Nothing there yet: nothing to keep.
    EXPECT_EQ(slot.Commit("{not a save", true), SavedGameRequestStatus::Success);
    EXPECT_EQ(Entries(dir / "gs/saved-games"), (std::vector<std::string>{"gatehold.save.bin", "gatehold.save.meta.json"}));
    EXPECT_EQ(slot.Commit("record", true), SavedGameRequestStatus::Success);
    const auto names = Entries(dir / "gs/saved-games");
    ASSERT_EQ(names.size(), 3u);
    // Sorted, the copy stands between "gatehold.save.bin" and "gatehold.save.meta.json", hence
    // index 1.
    EXPECT_EQ(names[1].rfind("gatehold.save.bin.unreadable-", 0), 0u) << names[1];
    EXPECT_EQ(Files::ReadAll(dir / ("gs/saved-games/" + names[1])), "{not a save");
    EXPECT_EQ(s.service.SlotText("gatehold.save"), std::optional<std::string>("record"));
    // Without the flag, what the slot holds is simply replaced.
    EXPECT_EQ(slot.Commit("again", false), SavedGameRequestStatus::Success);
    // Still three entries: the save, its metadata and the copy from the second commit.
    EXPECT_EQ(Entries(dir / "gs/saved-games").size(), 3u);
}

// Signing out takes effect without a Pump, while signing in again needs one. The service does not
// have to be activated a second time.
TEST(LocalGamesServiceTest, SigningOutMakesTheSlotRequestsFailUntilTheNextSignIn) {
    TempDir dir;
    SignedInService s(dir);
    Slot slot{s};
    ASSERT_TRUE(s.service.IsAuthenticated());
    s.service.SignOut();
    EXPECT_FALSE(s.service.IsAuthenticated());
    EXPECT_FALSE(slot.Open().isOpen);
    s.service.Authenticate([](SignInStatus) {});
    s.service.Pump();
    EXPECT_TRUE(slot.Open().isOpen);
}

// The settings file, missing, broken or with a field the service cannot use, is named in the
// log and the defaults stand for what it does not give; a board of no name would be the file
// ".json".
TEST(LocalGamesServiceSettingsTest, WhatCannotBeUsedIsNamedAndTheDefaultsStand) {
    struct Case {
        const char* text;  // null: no file
        const char* logged;
    };
    // The cases go from no file, through text cut off in the middle, to single fields. An id with
    // a slash in it would lead out of the board folder, a misspelt field is reported with the
    // closest known name, and a timeout of 0 lies below the lower bound of 0.1.
    const Case cases[] = {
        {nullptr, "there is no games-service settings file"},
        {"{\"leaderboardId\": ", "games_service.json"},
        {R"({"leaderboardId": ""})", "field 'leaderboardId' must be a non-empty text that can name a file"},
        {R"({"leaderboardId": "../boards"})", "field 'leaderboardId' must be a non-empty text that can name a file"},
        {R"({"leaderbordId": "weekly"})", "field 'leaderbordId' is not a field the game knows; did you mean 'leaderboardId'?"},
        {R"({"requestTimeoutSeconds": 0})", "field 'requestTimeoutSeconds' must be a number of seconds from 0.1 to 600"},
    };
    // A default-built object is the yardstick, so the test keeps working when a default value
    // changes.
    const LocalGamesService::Settings defaults;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "(no file)");
        TempDir dir;
        if (c.text) Files::WriteAll(dir / "games_service.json", c.text);
        LogCapture log;
        const auto s = LocalGamesService::LoadSettings(dir / "games_service.json");
        EXPECT_TRUE(log.Contains(c.logged)) << ::testing::PrintToString(log.Errors());
        // Both fields are checked in each case, so a bad value must neither be taken over nor
        // disturb the other field.
        EXPECT_EQ(s.leaderboardId, defaults.leaderboardId);
        EXPECT_EQ(s.requestTimeoutSeconds, defaults.requestTimeoutSeconds);
    }
}

} // namespace

#pragma once
#include <deque>
#include <functional>
#include <string>

#include "platform/games/AnswerScript.h"
#include "platform/games/GamesService.h"

namespace engine::games {

// A games service of the game's own that stands in for the phone's: saved games and a
// leaderboard kept in a directory of their own. Answers wait in a queue and are delivered from
// the runtime's frame hook, each a set number of frames after its request. Each request kind's
// answers come from the settings, or from an answer script that sets them one by one (with a
// delay of their own, or none at all), to try every answer the game must survive.
class LocalGamesService : public GamesService {
public:
    // The service's answers, with the game's client settings (its board is the one kept).
    struct Settings : ClientSettings {
        SignInStatus signInAnswer = SignInStatus::Success;
        SavedGameRequestStatus openAnswer = SavedGameRequestStatus::Success;
        SavedGameRequestStatus commitAnswer = SavedGameRequestStatus::Success;
        SavedGameRequestStatus readAnswer = SavedGameRequestStatus::Success;
        int answerDelayFrames = 1;  // at least 1
        int leaderboardSize = 10;
    };

    // A leaderboard entry's date text is cut to this many bytes.
    static constexpr size_t maxEntryTextBytes = 64;
    // A leaderboard file longer than this is not one.
    static constexpr size_t maxLeaderboardFileBytes = 1 << 20;
    // The most a saved game holds; a longer slot file is not one of the service's.
    static constexpr size_t maxSavedGameBytes = 1 << 20;

    LocalGamesService(std::string directory, Settings settings);
    ~LocalGamesService() override;

    // Reads settings from a JSON file (missing file: defaults; wrong fields: logged, defaults).
    static Settings LoadSettings(const std::string& path);

    Settings settings;
    AnswerScript script;

    void SetDebugLogEnabled(bool enabled) override;
    void Activate() override;
    void Authenticate(std::function<void(SignInStatus)> answer) override;
    bool IsAuthenticated() const override { return authenticated; }
    void SignOut() override;
    void ReportScore(int64_t score, const std::string& leaderboardId, std::function<void(bool)> answer) override;
    void ShowLeaderboardUI() override;
    void OpenWithAutomaticConflictResolution(const std::string& name, DataSource source,
                                             ConflictResolutionStrategy strategy,
                                             std::function<void(SavedGameRequestStatus, SavedGameMetadata)> answer) override;
    void CommitUpdate(const SavedGameMetadata& game, const SavedGameUpdate& update, const std::vector<uint8_t>& bytes,
                      std::function<void(SavedGameRequestStatus, SavedGameMetadata)> answer) override;
    void ReadBinaryData(const SavedGameMetadata& game,
                        std::function<void(SavedGameRequestStatus, std::vector<uint8_t>)> answer) override;
    void ShowSelectSavedGameUI(const std::string& title, unsigned maxDisplayed, bool showCreate, bool showDelete,
                               std::function<void(SelectUIStatus, SavedGameMetadata)> answer) override;
    void FinishPendingRequests() override;
    const ClientSettings& Client() const override { return settings; }

    // Delivers the answers that are due; the runtime calls it once per frame.
    void Pump();
    size_t PendingAnswers() const { return queue.size(); }
    // The best entries, best first, at most the board's size; entries that are not a score are
    // skipped (and logged).
    std::vector<LeaderboardEntry> Leaderboard(const std::string& leaderboardId) const;
    int LeaderboardScreensShown() const { return leaderboardShown; }
    // Called when the leaderboard screen should open (the UI wires its panel here).
    std::function<void(const std::vector<LeaderboardEntry>&)> onShowLeaderboard;
    const std::string& Directory() const { return directory; }
    // The bytes a saved game holds as text, or none when it was never written (or its file is
    // no saved game: not a regular file, or longer than a saved game may be).
    std::optional<std::string> SlotText(const std::string& name) const;

private:
    struct Decision {
        std::string status;
        int delayFrames;
        bool answers;
    };
    Decision Decide(RequestKind kind, const std::string& usual);
    void Answer(const Decision& decision, std::function<void()> deliver);
    std::string SlotPath(const std::string& name) const;
    std::string LeaderboardPath(const std::string& id) const;
    struct BoardFile {
        std::vector<LeaderboardEntry> entries;
        bool parses = true;   // false: the text is not a leaderboard
        bool readable = true; // false: the file could not be read at all
    };
    BoardFile ReadBoard(const std::string& path) const;

    std::string directory;
    bool activated = false;
    bool debugLog = false;
    bool authenticated = false;
    int leaderboardShown = 0;
    long long frame = 0;
    struct Pending {
        long long due;
        std::function<void()> deliver;
    };
    std::deque<Pending> queue;
};

} // namespace engine::games

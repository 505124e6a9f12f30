#pragma once
#include <deque>
#include <functional>
#include <string>

#include "platform/games/GamesService.h"

namespace engine::games {

// A games service of the game's own that stands in for the phone's: saved games and a
// leaderboard kept in a directory of their own. Answers wait in a queue and are delivered from
// the runtime's frame hook, each a set number of frames after its request; each answer's status
// can be set, to try every failure the game must survive.
class LocalGamesService : public GamesService {
public:
    struct Settings {
        SignInStatus signInAnswer = SignInStatus::Success;
        SavedGameRequestStatus openAnswer = SavedGameRequestStatus::Success;
        SavedGameRequestStatus commitAnswer = SavedGameRequestStatus::Success;
        SavedGameRequestStatus readAnswer = SavedGameRequestStatus::Success;
        int answerDelayFrames = 1;  // at least 1
        std::string leaderboardId = "leaderboard_high_scores";
        int leaderboardSize = 10;
    };

    LocalGamesService(std::string directory, Settings settings);
    ~LocalGamesService() override;

    // Reads settings from a JSON file (missing file: defaults; wrong fields: logged, defaults).
    static Settings LoadSettings(const std::string& path);

    Settings settings;

    void SetDebugLogEnabled(bool enabled) override;
    void Activate() override;
    void Authenticate(std::function<void(SignInStatus)> answer) override;
    bool IsAuthenticated() const override { return authenticated; }
    void ReportScore(int64_t score, const std::string& leaderboardId, std::function<void(bool)> answer) override;
    void ShowLeaderboardUI() override;
    void OpenWithAutomaticConflictResolution(const std::string& name, DataSource source,
                                             ConflictResolutionStrategy strategy,
                                             std::function<void(SavedGameRequestStatus, SavedGameMetadata)> answer) override;
    void CommitUpdate(const SavedGameMetadata& game, const std::string& description, const std::vector<uint8_t>& bytes,
                      std::function<void(SavedGameRequestStatus, SavedGameMetadata)> answer) override;
    void ReadBinaryData(const SavedGameMetadata& game,
                        std::function<void(SavedGameRequestStatus, std::vector<uint8_t>)> answer) override;

    // Delivers the answers that are due; the runtime calls it once per frame.
    void Pump();
    size_t PendingAnswers() const { return queue.size(); }
    std::vector<LeaderboardEntry> Leaderboard(const std::string& leaderboardId) const;
    int LeaderboardScreensShown() const { return leaderboardShown; }
    // Called when the leaderboard screen should open (the UI wires its panel here).
    std::function<void(const std::vector<LeaderboardEntry>&)> onShowLeaderboard;
    const std::string& Directory() const { return directory; }

private:
    void Answer(std::function<void()> deliver);
    std::string SlotPath(const std::string& name) const;
    std::string LeaderboardPath(const std::string& id) const;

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

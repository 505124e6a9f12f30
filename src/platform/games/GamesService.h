#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine::games {

enum class SignInStatus { Success, InternalError, Canceled };
enum class SavedGameRequestStatus { Success, TimeoutError, InternalError, AuthenticationError, BadInputError };
enum class DataSource { ReadCacheOrNetwork, ReadNetworkOnly };
enum class ConflictResolutionStrategy { UseLongestPlaytime };

std::string ToString(SignInStatus s);
std::string ToString(SavedGameRequestStatus s);

struct SavedGameMetadata {
    std::string filename;
    std::string description;
    bool isOpen = false;
};

struct LeaderboardEntry {
    int64_t score = 0;
    std::string when;
};

// The phone's games service as the game sees it. Every request is answered exactly once, on the
// main thread, a frame or more after it was made.
class GamesService {
public:
    virtual ~GamesService() = default;
    virtual void SetDebugLogEnabled(bool enabled) = 0;
    virtual void Activate() = 0;
    virtual void Authenticate(std::function<void(SignInStatus)> answer) = 0;
    virtual bool IsAuthenticated() const = 0;
    virtual void ReportScore(int64_t score, const std::string& leaderboardId, std::function<void(bool)> answer) = 0;
    virtual void ShowLeaderboardUI() = 0;
    virtual void OpenWithAutomaticConflictResolution(
        const std::string& name, DataSource source, ConflictResolutionStrategy strategy,
        std::function<void(SavedGameRequestStatus, SavedGameMetadata)> answer) = 0;
    virtual void CommitUpdate(const SavedGameMetadata& game, const std::string& description,
                              const std::vector<uint8_t>& bytes,
                              std::function<void(SavedGameRequestStatus, SavedGameMetadata)> answer) = 0;
    virtual void ReadBinaryData(const SavedGameMetadata& game,
                                std::function<void(SavedGameRequestStatus, std::vector<uint8_t>)> answer) = 0;

    // The service the game talks to; none until one is installed.
    static GamesService* Current();
    static void SetCurrent(GamesService* service);
};

} // namespace engine::games

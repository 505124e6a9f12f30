#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine::games {

enum class SignInStatus { Success, InternalError, Canceled };
enum class SavedGameRequestStatus { Success, TimeoutError, InternalError, AuthenticationError, BadInputError };
enum class SelectUIStatus { SavedGameSelected, UserClosedUI, InternalError, TimeoutError, AuthenticationError, BadInputError };
enum class DataSource { ReadCacheOrNetwork, ReadNetworkOnly };
enum class ConflictResolutionStrategy { UseLongestPlaytime };

std::string ToString(SignInStatus s);
std::string ToString(SavedGameRequestStatus s);
std::string ToString(SelectUIStatus s);

struct SavedGameMetadata {
    std::string filename;
    std::string description;
    double totalTimePlayedSeconds = 0;  // 0 when never set
    bool isOpen = false;
};

// A picture as rows of RGBA bytes, top row first.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};

// What a commit changes besides the bytes; an unset member stays as it was.
struct SavedGameUpdate {
    std::string description;
    std::optional<double> playedTimeSeconds;
    std::optional<Picture> coverImage;
    // The bytes the saved game holds now could not be read by the game: the service keeps a copy
    // of them before they are replaced, and refuses the commit when it cannot.
    bool keepReplacedDataAside = false;
};

struct LeaderboardEntry {
    int64_t score = 0;
    std::string when;
};

// What the game's client of the service needs to know of it (the games-service settings file
// holds it beside the local service's own): the board its scores go to, and how long it waits
// for an answer before it takes a request as failed.
struct ClientSettings {
    std::string leaderboardId = "leaderboard_high_scores";  // issued by the service for the game
    double requestTimeoutSeconds = 10;                      // real seconds
};

// The phone's games service as the game sees it. Every request is answered at most once, on
// the main thread, a frame or more after it was made; one that is never answered is the
// client's to give up on.
class GamesService {
public:
    virtual ~GamesService() = default;
    virtual void SetDebugLogEnabled(bool enabled) = 0;
    virtual void Activate() = 0;
    virtual void Authenticate(std::function<void(SignInStatus)> answer) = 0;
    virtual bool IsAuthenticated() const = 0;
    // Signs the local user out; the next sign-in asks again.
    virtual void SignOut() = 0;
    virtual void ReportScore(int64_t score, const std::string& leaderboardId, std::function<void(bool)> answer) = 0;
    virtual void ShowLeaderboardUI() = 0;
    virtual void OpenWithAutomaticConflictResolution(
        const std::string& name, DataSource source, ConflictResolutionStrategy strategy,
        std::function<void(SavedGameRequestStatus, SavedGameMetadata)> answer) = 0;
    virtual void CommitUpdate(const SavedGameMetadata& game, const SavedGameUpdate& update,
                              const std::vector<uint8_t>& bytes,
                              std::function<void(SavedGameRequestStatus, SavedGameMetadata)> answer) = 0;
    virtual void ReadBinaryData(const SavedGameMetadata& game,
                                std::function<void(SavedGameRequestStatus, std::vector<uint8_t>)> answer) = 0;
    // The saved-game chooser: the player picks one of at most maxDisplayed saved games.
    virtual void ShowSelectSavedGameUI(const std::string& title, unsigned maxDisplayed, bool showCreate,
                                       bool showDelete,
                                       std::function<void(SelectUIStatus, SavedGameMetadata)> answer) = 0;
    // The program is about to end: every answer still owed is given now.
    virtual void FinishPendingRequests() = 0;
    // The game's client settings, as the service's settings give them.
    virtual const ClientSettings& Client() const = 0;

    // The service the game talks to; none until one is installed.
    static GamesService* Current();
    static void SetCurrent(GamesService* service);
};

} // namespace engine::games

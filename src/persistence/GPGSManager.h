#pragma once
#include <optional>
#include <string>

#include "platform/games/GamesService.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

namespace engine::ui {
class Text;
}

// The game's one user of the games service: sign-in, the leaderboard and the cloud saved-game
// slot that mirrors the local save file.
class GPGSManager : public engine::Component {
public:
    static inline engine::Ref<GPGSManager> instance;

    engine::ui::Text* debugText = nullptr;
    // Issued by the games service for this game.
    std::string leaderboardId = "leaderboard_high_scores";

    void InitGPGS();
    void LogInToGooglePlay();
    void ProcessAuthentication(engine::games::SignInStatus status);
    void ShowLeaderboard();
    // Reports the run's score (of the scene's score manager) when signed in.
    void SendScoreToLeaderboard();
    void OpenSavedGame(bool saving);
    void SetSaveString(const std::string& text) { dataToSave = text; }
    // No text (no save has made one yet) leaves the last one; nothing empty is ever committed.
    void SetSaveString(const std::optional<std::string>& text) {
        if (text) dataToSave = *text;
    }
    bool HasDataToLoad() const { return hasSavedData; }
    const std::string& GetLoadedData() const { return dataToLoad; }
    bool IsConnectedToGooglePlay() const { return isConnectedToGooglePlay; }
    // Requests whose answers are still awaited.
    int PendingRequests() const { return pendingSignIns + pendingOpens; }

    void Awake() override;

private:
    // Each answer is handled for the request it answers, so a save and a load that overlap do
    // not swap their kinds.
    void OnSavedGameOpened(engine::games::SavedGameRequestStatus status, const engine::games::SavedGameMetadata& meta,
                           bool forSaving);
    void OnSavedGameWritten(engine::games::SavedGameRequestStatus status, const engine::games::SavedGameMetadata& meta);
    void OnSavedGameDataRead(engine::games::SavedGameRequestStatus status, const std::vector<uint8_t>& data);
    // The save system waits while any request that raised its flag is unanswered.
    void RequestAnswered(int& counter);

    std::string dataToLoad;
    std::optional<std::string> dataToSave;
    bool hasSavedData = false;
    bool isConnectedToGooglePlay = false;
    bool isSaving = false;
    int pendingSignIns = 0;
    int pendingOpens = 0;
};

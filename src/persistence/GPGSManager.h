#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/SettingsTable.h"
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
    // The board scores go to, and how long a request waits: one not answered within that many
    // real seconds is taken as failed, and its answer, should it still come, is ignored.
    const engine::games::ClientSettings* settings = settings::Defaults<engine::games::ClientSettings>();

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
    int PendingRequests() const { return static_cast<int>(pending.size()); }
    // A sign-in request is still unanswered.
    bool IsSigningIn() const;

    // The saved-game chooser (at most five, no new one, deleting allowed); its answer is only
    // logged.
    void ShowSelectUI();
    // Commits bytes to an opened slot with the played time and "Saved game at " and the date.
    void SaveGame(const engine::games::SavedGameMetadata& game, const std::vector<uint8_t>& savedData,
                  double totalPlaytime);
    // Reads an opened slot into the loaded cloud text.
    void LoadGameData(const engine::games::SavedGameMetadata& game);
    // A 1024 x 700 picture of the screen, through readScreen (black when nothing can read it).
    engine::games::Picture getScreenshot();
    // Set by the program that draws: fills the picture with the screen's pixels, scaled.
    static inline std::function<bool(engine::games::Picture&)> readScreen;

    // What the last save to the slot or read of it came to, for the cloud button. Merged: the
    // slot held progress the save lacked, and the save took it in.
    enum class CloudResult { None, Saved, Merged, Read, Failed };
    CloudResult LastCloudResult() const { return lastCloudResult; }
    // A slot request of the cloud is still unanswered, or a save waits to follow one.
    bool IsCloudBusy() const;

    // The program is about to end: the service gives every answer it still owes now, so the
    // save made on quit reaches the slot.
    void FinishPendingRequests();

    void Awake() override;
    void Update() override;
    void OnApplicationQuit() override;

private:
    enum class Request { SignIn, OpenForSave, OpenForRead, ReadForSave, CommitForSave, Read, Commit, Select };
    struct Pending {
        uint64_t id;
        Request kind;
        bool holdsLoad;  // the save system waits for it
        double waited = 0;
    };
    uint64_t Begin(Request kind, bool holdsLoad);
    // False when the request was answered already or timed out: the answer is ignored.
    bool Finish(uint64_t id);
    void TimedOut(const Pending& request);
    void UpdateWaiting();
    void SignIn(bool holdsLoad);
    void RefreshSignInButton();
    // After a sign-in answer the game gave up on: where the game and the service differ on
    // whether the player is signed in, both end signed out.
    void AgreeOnSignIn();
    // The save on its way to the slot has come to an end; a save asked for meanwhile starts.
    void EndSave();

    void OnSavedGameOpened(uint64_t id, engine::games::SavedGameRequestStatus status,
                           const engine::games::SavedGameMetadata& meta, bool forSaving);
    void OnSlotReadForSave(uint64_t id, engine::games::SavedGameRequestStatus status,
                           const engine::games::SavedGameMetadata& meta, const std::vector<uint8_t>& data);
    void Commit(const engine::games::SavedGameMetadata& meta, const std::string& text, bool keepSlotAside,
                float playTime, bool tookFromSlot);
    void OnSaveCommitted(engine::games::SavedGameRequestStatus status, float playTime, bool tookFromSlot);
    void OnSavedGameWritten(uint64_t id, engine::games::SavedGameRequestStatus status,
                            const engine::games::SavedGameMetadata& meta);
    void OnSavedGameDataRead(uint64_t id, engine::games::SavedGameRequestStatus status,
                             const std::vector<uint8_t>& data);
    void OnSavedGameSelected(uint64_t id, engine::games::SelectUIStatus status,
                             const engine::games::SavedGameMetadata& meta);

    std::string dataToLoad;
    std::optional<std::string> dataToSave;
    bool hasSavedData = false;
    bool isConnectedToGooglePlay = false;
    bool isSaving = false;
    bool quitting = false;
    // One save goes to the slot at a time (open, read, merge, commit): a commit never lands an
    // older record over a newer one. A save asked for meanwhile follows it, once.
    bool isSaveRunning = false;
    bool isSaveQueued = false;
    CloudResult lastCloudResult = CloudResult::None;
    std::vector<Pending> pending;
    uint64_t nextRequestId = 1;
};

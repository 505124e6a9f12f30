#include "persistence/GPGSManager.h"


#include "persistence/DataPersistenceManager.h"
#include "ui/CanvasManager.h"
#include "ui/MainMenuUIManager.h"
#include "progression/ScoreManager.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/LocalTime.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"

using engine::Log;
using namespace engine::games;

namespace {
void SetWaiting(bool waiting) {
    if (DataPersistenceManager::instance) DataPersistenceManager::instance->SetGPGSWaitingStatus(waiting);
}

std::string LocalDateTime() { return engine::LocalTimeText("%m/%d/%Y %H:%M:%S"); }
} // namespace

void GPGSManager::Awake() {
    if (instance) {
        engine::Destroy(gameObject);
        return;
    }
    instance = this;
    engine::DontDestroyOnLoad(gameObject);
}

void GPGSManager::InitGPGS() {
    if (isConnectedToGooglePlay) return;
    SetWaiting(true);
    ++pendingSignIns;
    if (GamesService* service = GamesService::Current()) {
        service->SetDebugLogEnabled(true);
        service->Activate();
    }
    LogInToGooglePlay();
}

void GPGSManager::LogInToGooglePlay() {
    GamesService* service = GamesService::Current();
    if (!service) {
        // No service to reach: answer as an unreachable one would, so the save still loads.
        Log::Error("Games service: none is available, signing in fails");
        ProcessAuthentication(SignInStatus::InternalError);
        return;
    }
    engine::Ref<GPGSManager> self(this);
    service->Authenticate([self](SignInStatus status) {
        if (self) self->ProcessAuthentication(status);
    });
}

void GPGSManager::ProcessAuthentication(SignInStatus status) {
    isConnectedToGooglePlay = status == SignInStatus::Success;
    // One button is refreshed: the main menu's while it exists, else the gameplay canvas's.
    if (MainMenuUIManager::instance)
        MainMenuUIManager::instance->SetGooglePlayButton(isConnectedToGooglePlay);
    else if (CanvasManager::instance)
        CanvasManager::instance->SetGooglePlayButton(isConnectedToGooglePlay);
    if (pendingSignIns > 0) --pendingSignIns;
    RequestAnswered(pendingSignIns);
    if (DataPersistenceManager::instance)
        DataPersistenceManager::instance->Load();
    else
        Log::Error("ProcessAuthentication: there is no save manager, so the save record was not loaded");
}

void GPGSManager::ShowLeaderboard() {
    if (!isConnectedToGooglePlay) LogInToGooglePlay();
    if (GamesService* service = GamesService::Current()) service->ShowLeaderboardUI();
}

void GPGSManager::SendScoreToLeaderboard() {
    if (!isConnectedToGooglePlay || !ScoreManager::instance) return;
    const auto score = static_cast<int64_t>(ScoreManager::instance->GetCurrentScore());
    if (GamesService* service = GamesService::Current()) service->ReportScore(score, leaderboardId, [](bool) {});
}

void GPGSManager::OpenSavedGame(bool saving) {
    GamesService* service = GamesService::Current();
    if (!service || !service->IsAuthenticated()) return;
    if (!DataPersistenceManager::instance) {
        Log::Error("OpenSavedGame: there is no save manager to name the saved game");
        return;
    }
    SetWaiting(true);
    ++pendingOpens;
    isSaving = saving;
    engine::Ref<GPGSManager> self(this);
    service->OpenWithAutomaticConflictResolution(
        DataPersistenceManager::instance->GetFileName(), DataSource::ReadCacheOrNetwork,
        ConflictResolutionStrategy::UseLongestPlaytime,
        [self, saving](SavedGameRequestStatus status, SavedGameMetadata meta) {
            if (self) self->OnSavedGameOpened(status, meta, saving);
        });
}

void GPGSManager::OnSavedGameOpened(SavedGameRequestStatus status, const SavedGameMetadata& meta, bool forSaving) {
    GamesService* service = GamesService::Current();
    if (status != SavedGameRequestStatus::Success || !service) {
        RequestAnswered(--pendingOpens);
        return;
    }
    engine::Ref<GPGSManager> self(this);
    if (forSaving) {
        if (!dataToSave) {
            RequestAnswered(--pendingOpens);
            return;
        }
        const std::vector<uint8_t> bytes(dataToSave->begin(), dataToSave->end());
        service->CommitUpdate(meta, "I have updated my game at: " + LocalDateTime(), bytes,
                              [self](SavedGameRequestStatus s, SavedGameMetadata m) {
                                  if (self) self->OnSavedGameWritten(s, m);
                              });
    } else {
        service->ReadBinaryData(meta, [self](SavedGameRequestStatus s, std::vector<uint8_t> data) {
            if (self) self->OnSavedGameDataRead(s, data);
        });
    }
}

void GPGSManager::OnSavedGameWritten(SavedGameRequestStatus, const SavedGameMetadata&) {
    RequestAnswered(--pendingOpens);
}

void GPGSManager::OnSavedGameDataRead(SavedGameRequestStatus status, const std::vector<uint8_t>& data) {
    if (status == SavedGameRequestStatus::Success) {
        dataToLoad.assign(data.begin(), data.end());
        hasSavedData = true;
    } else {
        hasSavedData = false;
    }
    RequestAnswered(--pendingOpens);
}

void GPGSManager::RequestAnswered(int& counter) {
    if (counter < 0) counter = 0;
    if (PendingRequests() == 0) SetWaiting(false);
}

/*
 * Talks to the games service for sign-in, the leaderboard and the saved-game slot, and tells the
 * save manager when a load has to wait. Requests that wait for an answer are entered in `pending`
 * under an id. The answer or the timeout in `Update` takes the entry out, and whichever comes
 * second finds nothing. A save runs as a chain of open, read, merge and commit, and has to end in
 * `EndSave`, which starts a queued one. A sign-in ends in `ProcessAuthentication`, which starts
 * the load of the record whether or not it succeeded.
 */
#include "persistence/GPGSManager.h"

#include <algorithm>
#include <cstdio>

#include "persistence/DataPersistenceManager.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/LocalTime.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Time.h"
#include "progression/ScoreManager.h"
#include "ui/CanvasManager.h"
#include "ui/MainMenuUIManager.h"

using engine::Log;
using namespace engine::games;

namespace {
// Does nothing while there is no save manager, so requests can begin and end without one.
void SetWaiting(bool waiting) {
    if (DataPersistenceManager::instance) DataPersistenceManager::instance->SetGPGSWaitingStatus(waiting);
}

std::string LocalDateTime() { return engine::LocalTimeText("%m/%d/%Y %H:%M:%S"); }
} // namespace

// The first manager stays for the whole run and across scene loads, together with its pending
// requests. A later one destroys its own object and leaves `instance` alone.
void GPGSManager::Awake() {
    if (instance) {
        engine::Destroy(gameObject);
        return;
    }
    instance = this;
    engine::DontDestroyOnLoad(gameObject);
}

// ---- requests and their answers ----

uint64_t GPGSManager::Begin(Request kind, bool holdsLoad) {
    // Ids count up and are not reused, so a late answer cannot be taken for that of a newer
    // request of the same kind. Callers begin a request before they call the service, so that even
    // an answer given during the call finds its entry.
    const uint64_t id = nextRequestId++;
    pending.push_back({id, kind, holdsLoad});
    UpdateWaiting();
    return id;
}

// True for the first caller with this id, which then has to handle the outcome; false for one that
// comes later. The waiting status is not updated here: the caller does that once it has begun the
// next step, so the status does not drop between two steps of a chain.
bool GPGSManager::Finish(uint64_t id) {
    auto it = std::find_if(pending.begin(), pending.end(), [id](const Pending& p) { return p.id == id; });
    if (it == pending.end()) {
        Log::Info("Games service: an answer came after its request had timed out; it is ignored");
        return false;
    }
    pending.erase(it);
    return true;
}

// Works the status out from the list each time instead of counting up and down, so a request that
// ends by answer or by timeout cannot leave it wrong. Requests with `holdsLoad` false do not
// count.
void GPGSManager::UpdateWaiting() {
    const bool waiting = std::any_of(pending.begin(), pending.end(), [](const Pending& p) { return p.holdsLoad; });
    SetWaiting(waiting);
}

// `isSaveRunning` covers the moments between two steps of a save, when the finished step has left
// the list and the next is not in it yet. Sign-ins and the chooser do not touch the slot's data
// and are left out.
bool GPGSManager::IsCloudBusy() const {
    return isSaveRunning || std::any_of(pending.begin(), pending.end(), [](const Pending& p) {
        return p.kind != Request::SignIn && p.kind != Request::Select;
    });
}

// Counts the leaderboard button's sign-in too, although no load waits for that one.
bool GPGSManager::IsSigningIn() const {
    return std::any_of(pending.begin(), pending.end(), [](const Pending& p) { return p.kind == Request::SignIn; });
}

void GPGSManager::Update() {
    if (pending.empty()) return;
    // Real seconds: a request is given up on at the same time whatever the time scale.
    const double frame = engine::Time::realFrameTimeExact();
    for (Pending& p : pending) p.waited += frame;
    // The expired entries are copied first, because `TimedOut` erases from `pending` and can add
    // to it when `EndSave` starts a queued save. Handling them inside the loop would break its
    // iterators.
    std::vector<Pending> expired;
    for (const Pending& p : pending)
        if (p.waited >= settings->requestTimeoutSeconds) expired.push_back(p);
    for (const Pending& p : expired) TimedOut(p);
}

// Gives a request the outcome a failed answer would have. Removing the entry first means the real
// answer, should it still come, is refused by `Finish`.
void GPGSManager::TimedOut(const Pending& request) {
    if (!Finish(request.id)) return;
    char seconds[32];
    // "%g" drops trailing zeros: a limit of 10 reads "10", where std::to_string would give
    // "10.000000".
    std::snprintf(seconds, sizeof seconds, "%g", settings->requestTimeoutSeconds);
    Log::Error(std::string("Games service: a request was not answered within ") + seconds + " s; it is taken as failed");
    const SavedGameMetadata none;
    switch (request.kind) {
    case Request::SignIn:
        // A later sign-in (the button's) has succeeded meanwhile: it stands, and giving up on
        // this one signs nothing out.
        if (isConnectedToGooglePlay) {
            UpdateWaiting();
            return;
        }
        // This clears `isConnectedToGooglePlay` and starts the load without the cloud.
        // `AgreeOnSignIn` comes after it because it compares the service with that flag, and signs
        // the service out if it is signed in after all.
        ProcessAuthentication(SignInStatus::InternalError);
        AgreeOnSignIn();
        return;
    case Request::OpenForSave:
    case Request::ReadForSave:
    case Request::CommitForSave:
        lastCloudResult = CloudResult::Failed;
        UpdateWaiting();
        // Whichever step went unanswered, the save is over. Without this `isSaveRunning` would
        // stay set and later saves would be queued and never start.
        EndSave();
        return;
    case Request::OpenForRead:
    case Request::Commit: lastCloudResult = CloudResult::Failed; break;
    case Request::Read:
        hasSavedData = false;
        lastCloudResult = CloudResult::Failed;
        break;
    case Request::Select: break;
    }
    UpdateWaiting();
}

void GPGSManager::FinishPendingRequests() {
    // Set before the service is asked to finish, so that a sign-in answered from here on updates
    // the flag and the button but starts no load.
    quitting = true;
    if (GamesService* service = GamesService::Current()) service->FinishPendingRequests();
    if (!pending.empty())
        Log::Error("Games service: " + std::to_string(pending.size()) + " request(s) still unanswered as the game ends");
}

void GPGSManager::OnApplicationQuit() { FinishPendingRequests(); }

// ---- sign-in and leaderboard ----

void GPGSManager::InitGPGS() {
    // Once signed in, a further call changes nothing. Otherwise the sign-in holds the load until
    // it is answered or times out.
    if (isConnectedToGooglePlay) return;
    if (GamesService* service = GamesService::Current()) {
        service->SetDebugLogEnabled(true);
        service->Activate();
    }
    SignIn(true);
}

// A sign-in the save system does not wait for (the leaderboard button's).
void GPGSManager::LogInToGooglePlay() { SignIn(false); }

// With `holdsLoad` the save manager is told to wait for the answer. In both cases an answer in
// time goes through `ProcessAuthentication` and so starts a load.
void GPGSManager::SignIn(bool holdsLoad) {
    GamesService* service = GamesService::Current();
    if (!service) {
        // No service to reach: answer as an unreachable one would, so the save still loads.
        Log::Error("Games service: none is available, signing in fails");
        ProcessAuthentication(SignInStatus::InternalError);
        return;
    }
    const uint64_t id = Begin(Request::SignIn, holdsLoad);
    engine::Ref<GPGSManager> self(this);
    service->Authenticate([self, id](SignInStatus status) {
        // The answer may come after this component is gone. An answer that comes after the timeout
        // is not processed as a sign-in, but the service's own state may have changed with it, so
        // the two are brought into line.
        if (!self) return;
        if (self->Finish(id))
            self->ProcessAuthentication(status);
        else
            self->AgreeOnSignIn();
    });
}

void GPGSManager::RefreshSignInButton() {
    // One button is refreshed: the main menu's while it exists, else the gameplay canvas's.
    if (MainMenuUIManager::instance)
        MainMenuUIManager::instance->SetGooglePlayButton(isConnectedToGooglePlay);
    else if (CanvasManager::instance)
        CanvasManager::instance->SetGooglePlayButton(isConnectedToGooglePlay);
}

// Does nothing when both sides agree. If only the service is signed in, it is signed out; if only
// the game is, its flag is cleared and the button redrawn. Either way both end up signed out.
void GPGSManager::AgreeOnSignIn() {
    // Signed in at the service with nothing of the slot loaded, the saves would write over it.
    GamesService* service = GamesService::Current();
    if (!service || service->IsAuthenticated() == isConnectedToGooglePlay) return;
    Log::Info("Games service: a sign-in was answered after the game had given up on it; the game and the service "
              "are both signed out (the sign-in button signs in again)");
    if (service->IsAuthenticated()) service->SignOut();
    if (isConnectedToGooglePlay) {
        isConnectedToGooglePlay = false;
        RefreshSignInButton();
    }
}

void GPGSManager::ProcessAuthentication(SignInStatus status) {
    isConnectedToGooglePlay = status == SignInStatus::Success;
    RefreshSignInButton();
    // The finished sign-in has left the list, so the status is brought up to date before `Load`
    // runs; otherwise the load would find itself still waiting for it.
    UpdateWaiting();
    if (quitting) return;  // nothing loads while the game ends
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
    if (GamesService* service = GamesService::Current()) service->ReportScore(score, settings->leaderboardId, [](bool) {});
}

// ---- the saved-game slot ----

void GPGSManager::OpenSavedGame(bool saving) {
    GamesService* service = GamesService::Current();
    // Both sides have to be signed in: the service can be while the game has given up on that
    // sign-in, and then the slot has not been loaded.
    if (!service || !service->IsAuthenticated() || !isConnectedToGooglePlay) return;
    if (!DataPersistenceManager::instance) {
        Log::Error("OpenSavedGame: there is no save manager to name the saved game");
        return;
    }
    // One save runs at a time. Any number of saves asked for meanwhile set the same flag, so three
    // requests during a running save lead to one more save.
    if (saving && isSaveRunning) {
        isSaveQueued = true;  // it reads and merges what the game holds when it starts
        return;
    }
    isSaving = saving;
    if (saving) isSaveRunning = true;
    const uint64_t id = Begin(saving ? Request::OpenForSave : Request::OpenForRead, true);
    engine::Ref<GPGSManager> self(this);
    // `saving` travels with the answer instead of being read from `isSaving`, which an open for
    // reading may have changed by then.
    service->OpenWithAutomaticConflictResolution(
        DataPersistenceManager::instance->GetFileName(), DataSource::ReadCacheOrNetwork,
        ConflictResolutionStrategy::UseLongestPlaytime, [self, id, saving](SavedGameRequestStatus status, SavedGameMetadata meta) {
            if (self && self->Finish(id)) self->OnSavedGameOpened(id, status, meta, saving);
        });
}

// Second step of both chains: an opened slot is read, for a save as well as for a load. Each early
// return of a save goes through `EndSave`.
void GPGSManager::OnSavedGameOpened(uint64_t, SavedGameRequestStatus status, const SavedGameMetadata& meta,
                                    bool forSaving) {
    GamesService* service = GamesService::Current();
    if (status != SavedGameRequestStatus::Success || !service) {
        lastCloudResult = CloudResult::Failed;
        UpdateWaiting();
        if (forSaving) EndSave();
        return;
    }
    engine::Ref<GPGSManager> self(this);
    if (forSaving) {
        if (!dataToSave) {
            UpdateWaiting();
            EndSave();
            return;
        }
        // The slot is read first: what is committed is the game's progress merged with it.
        const uint64_t id = Begin(Request::ReadForSave, true);
        service->ReadBinaryData(meta, [self, id, meta](SavedGameRequestStatus s, std::vector<uint8_t> data) {
            if (self && self->Finish(id)) self->OnSlotReadForSave(id, s, meta, data);
        });
    } else {
        const uint64_t id = Begin(Request::Read, true);
        service->ReadBinaryData(meta, [self, id](SavedGameRequestStatus s, std::vector<uint8_t> data) {
            if (self && self->Finish(id)) self->OnSavedGameDataRead(id, s, data);
        });
    }
    UpdateWaiting();
}

void GPGSManager::OnSlotReadForSave(uint64_t, SavedGameRequestStatus status, const SavedGameMetadata& meta,
                                    const std::vector<uint8_t>& data) {
    DataPersistenceManager* dpm = DataPersistenceManager::instance.Get();
    if (status != SavedGameRequestStatus::Success || !dpm) {
        // What the slot holds is unknown: writing could replace a better record.
        if (dpm)
            Log::Error("Games service: the saved game could not be read before writing it (" + ToString(status) +
                       "), so it is not written; the local file holds the save");
        lastCloudResult = CloudResult::Failed;
        UpdateWaiting();
        EndSave();
        return;
    }
    const DataPersistenceManager::SlotCommit commit =
        dpm->PrepareSlotCommit(std::string(data.begin(), data.end()), dataToSave.value_or(std::string()));
    if (commit.tookFromSlot)
        Log::Info("The saved game held progress this save lacked: the game, the file and the saved game now hold both");
    // No text means the slot needs no write, so the save ends here as a success without a commit.
    if (!commit.text) {
        lastCloudResult = commit.tookFromSlot ? CloudResult::Merged : CloudResult::Saved;  // it holds all of it
        UpdateWaiting();
        EndSave();
        return;
    }
    dataToSave = *commit.text;
    Commit(meta, *commit.text, commit.keepSlotAside, commit.playTime, commit.tookFromSlot);
    // Needed when `Commit` finds no service: it then begins no request, and the status would still
    // show the read that has just finished.
    UpdateWaiting();
}

void GPGSManager::Commit(const SavedGameMetadata& meta, const std::string& text, bool keepSlotAside, float playTime,
                         bool tookFromSlot) {
    GamesService* service = GamesService::Current();
    if (!service) {
        EndSave();
        return;
    }
    const std::vector<uint8_t> bytes(text.begin(), text.end());
    SavedGameUpdate update;
    update.description = "I have updated my game at: " + LocalDateTime();
    update.keepReplacedDataAside = keepSlotAside;
    const uint64_t id = Begin(Request::CommitForSave, true);
    engine::Ref<GPGSManager> self(this);
    service->CommitUpdate(meta, update, bytes,
                          [self, id, playTime, tookFromSlot](SavedGameRequestStatus s, SavedGameMetadata) {
                              if (!self) return;
                              // A commit answered after its timeout may still have reached the
                              // slot, so its play time is noted. `SlotCommitted` keeps the larger
                              // value: with 120 s noted, a late answer for 100 s changes nothing.
                              if (self->Finish(id))
                                  self->OnSaveCommitted(s, playTime, tookFromSlot);
                              else if (s == SavedGameRequestStatus::Success && DataPersistenceManager::instance)
                                  DataPersistenceManager::instance->SlotCommitted(playTime);  // it did land
                          });
}

void GPGSManager::OnSaveCommitted(SavedGameRequestStatus status, float playTime, bool tookFromSlot) {
    const bool ok = status == SavedGameRequestStatus::Success;
    lastCloudResult = !ok ? CloudResult::Failed : tookFromSlot ? CloudResult::Merged : CloudResult::Saved;
    // Tells the save manager up to where the slot is current, before `EndSave` can start the next
    // save. If 100 s stayed noted after a commit of 130 s, the next merge would add the same 30 s
    // to the slot's time again.
    if (ok && DataPersistenceManager::instance) DataPersistenceManager::instance->SlotCommitted(playTime);
    UpdateWaiting();
    EndSave();
}

void GPGSManager::OnSavedGameWritten(uint64_t, SavedGameRequestStatus status, const SavedGameMetadata&) {
    lastCloudResult = status == SavedGameRequestStatus::Success ? CloudResult::Saved : CloudResult::Failed;
    UpdateWaiting();
}

void GPGSManager::EndSave() {
    // Both flags are cleared before the save is reopened. With `isSaveRunning` still set,
    // `OpenSavedGame` would just queue it again; with `isSaveQueued` still set, each save would be
    // followed by another.
    isSaveRunning = false;
    if (!isSaveQueued) return;
    isSaveQueued = false;
    OpenSavedGame(true);
}

// Ends a read for loading. An empty slot read with success also sets `hasSavedData`; its empty
// text later gives no record and no error. After a failure `dataToLoad` keeps its old text, so
// `hasSavedData` has to be checked first.
void GPGSManager::OnSavedGameDataRead(uint64_t, SavedGameRequestStatus status, const std::vector<uint8_t>& data) {
    if (status == SavedGameRequestStatus::Success) {
        dataToLoad.assign(data.begin(), data.end());
        hasSavedData = true;
        lastCloudResult = CloudResult::Read;
    } else {
        hasSavedData = false;
        lastCloudResult = CloudResult::Failed;
    }
    // Comes last, so that a load released by it finds the text and the result in place.
    UpdateWaiting();
}

// ---- members the game does not call ----

void GPGSManager::ShowSelectUI() {
    GamesService* service = GamesService::Current();
    if (!service) return;
    const uint64_t id = Begin(Request::Select, false);
    engine::Ref<GPGSManager> self(this);
    service->ShowSelectSavedGameUI("Select saved game", 5, false, true,
                                   [self, id](SelectUIStatus status, SavedGameMetadata meta) {
                                       if (self && self->Finish(id)) self->OnSavedGameSelected(id, status, meta);
                                   });
}

void GPGSManager::OnSavedGameSelected(uint64_t, SelectUIStatus status, const SavedGameMetadata& meta) {
    Log::Info("Games service: saved-game chooser answered " + ToString(status) +
              (meta.filename.empty() ? std::string() : " (" + meta.filename + ")"));
}

// Writes the given bytes as they are: unlike the save chain it neither reads nor merges the slot
// first, and it does not queue behind a running save. No load waits for it.
void GPGSManager::SaveGame(const SavedGameMetadata& game, const std::vector<uint8_t>& savedData, double totalPlaytime) {
    GamesService* service = GamesService::Current();
    if (!service) return;
    SavedGameUpdate update;
    update.description = "Saved game at " + LocalDateTime();
    update.playedTimeSeconds = totalPlaytime;
    const uint64_t id = Begin(Request::Commit, false);
    engine::Ref<GPGSManager> self(this);
    service->CommitUpdate(game, update, savedData, [self, id](SavedGameRequestStatus s, SavedGameMetadata m) {
        if (self && self->Finish(id)) self->OnSavedGameWritten(id, s, m);
    });
}

// Shares the request kind and the answer handler with the load's read, so it replaces
// `dataToLoad`, and a timeout clears `hasSavedData`. No load waits for it.
void GPGSManager::LoadGameData(const SavedGameMetadata& game) {
    GamesService* service = GamesService::Current();
    if (!service) return;
    const uint64_t id = Begin(Request::Read, false);
    engine::Ref<GPGSManager> self(this);
    service->ReadBinaryData(game, [self, id](SavedGameRequestStatus s, std::vector<uint8_t> data) {
        if (self && self->Finish(id)) self->OnSavedGameDataRead(id, s, data);
    });
}

Picture GPGSManager::getScreenshot() {
    Picture picture;
    picture.width = 1024;
    picture.height = 700;
    // Four bytes a pixel, 1024 * 700 * 4 = 2,867,200 in all; the cast makes the whole product a
    // size_t. The loop then sets bytes 3, 7, 11 and so on, the alpha, to 255, so a picture nobody
    // fills is opaque black and not transparent.
    picture.rgba.assign(static_cast<size_t>(picture.width) * picture.height * 4, 0);
    for (size_t i = 3; i < picture.rgba.size(); i += 4) picture.rgba[i] = 255;
    if (!readScreen || !readScreen(picture)) Log::Info("Games service: no screen to read, the picture is black");
    return picture;
}

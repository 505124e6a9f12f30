#include "persistence/DataPersistenceManager.h"

#include "platform/runtime/Files.h"

#include <algorithm>

#include "persistence/GPGSManager.h"
#include "persistence/IDataPersistence.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"

using engine::Log;

void DataPersistenceManager::Awake() {
    if (instance) {
        Log::Error("Found more than one Data Persistence Manager in the scene.");
        engine::Destroy(gameObject);
        return;
    }
    instance = this;
    dataHandler = std::make_unique<FileDataHandler>(engine::Application::persistentDataPath(), settings->fileName,
                                                    settings->useEncryption, settings->encryptionCodeWord);
    // A save killed mid-write in an earlier run left its temporary file behind.
    if (const int stale = dataHandler->RemoveStaleTemporaries())
        Log::Info("Removed " + std::to_string(stale) + " unfinished save file(s) of an earlier run");
    engine::DontDestroyOnLoad(gameObject);
}

void DataPersistenceManager::SetGPGSWaitingStatus(bool isWaiting) {
    if (engine::Application::IsAndroid()) isWaitingForGPGS = isWaiting;
}

void DataPersistenceManager::Load() {
    dataPersistenceObjects.clear();
    for (engine::Component* c : engine::Runtime::Current().FindObjectsOfType<engine::Component>())
        if (auto* participant = dynamic_cast<IDataPersistence*>(c)) dataPersistenceObjects.emplace_back(c, participant);
    StartCoroutine(LoadSequence());
}

void DataPersistenceManager::LoadGame() { StartCoroutine(LoadSequence()); }

bool DataPersistenceManager::IsFirstLoadPending() const {
    if (gameData) return false;
    return loadSequences > 0 || (GPGSManager::instance && GPGSManager::instance->IsSigningIn());
}

GameData DataPersistenceManager::Snapshot() {
    GameData now = gameData.value_or(GameData{});
    for (auto& [owner, participant] : dataPersistenceObjects)
        if (owner) participant->SaveData(now);
    return now;
}

double DataPersistenceManager::UnsyncedSeconds(const GameData& record) const {
    return std::max(0.0, static_cast<double>(record.totalPlayTime) - slotPlaytime);
}

GameData DataPersistenceManager::MergeSlot(const GameData& record, const std::optional<GameData>& slot,
                                           double unsynced) {
    if (!slot) return record;
    // The slot may hold another phone's progress, without what this one played since they last
    // agreed: that time is added to it, so a longer slot does not swallow it.
    GameData moved = *slot;
    moved.totalPlayTime = static_cast<float>(moved.totalPlayTime + unsynced);
    return MergeGameData(record, moved);
}

std::optional<GameData> DataPersistenceManager::ChooseRecord(double unsynced) {
    GPGSManager* gpgs = GPGSManager::instance.Get();
    if (!gpgs || !gpgs->HasDataToLoad()) return dataHandler->Load();
    const bool localExists = dataHandler->HasDataToLoad();
    std::optional<GameData> cloud = dataHandler->LoadFromCloud(gpgs->GetLoadedData());
    if (cloud) cloud->totalPlayTime = static_cast<float>(cloud->totalPlayTime + unsynced);  // as MergeSlot does
    if (!localExists) return cloud;
    const std::optional<GameData> local = dataHandler->Load();
    if (local && cloud) return MergeGameData(*local, *cloud);
    return local ? local : cloud;
}

engine::Sequence DataPersistenceManager::LoadSequence() {
    struct Running {
        int& count;
        explicit Running(int& c) : count(c) { ++count; }
        ~Running() { --count; }
    } running(loadSequences);
    while (isWaitingForGPGS || isAlreadyLoading) co_await engine::NextFrame{};
    isAlreadyLoading = true;
    const bool first = !gameData;
    const bool signedIn = GPGSManager::instance && GPGSManager::instance->IsConnectedToGooglePlay();
    if (signedIn) {
        GPGSManager::instance->OpenSavedGame(false);
        while (isWaitingForGPGS) co_await engine::NextFrame{};
    }
    // Before the first load that is the time counted so far, which the participant adds to the
    // loaded total itself.
    const double unsynced = UnsyncedSeconds(Snapshot());
    gameData = signedIn ? ChooseRecord(first ? 0 : unsynced) : dataHandler->Load();
    if (!gameData) {
        Log::Info("No data was found. Initializing data to defaults.");
        NewGame();
    }
    for (auto& [owner, participant] : dataPersistenceObjects)
        if (owner) participant->LoadData(*gameData);
    slotPlaytime = Snapshot().totalPlayTime - unsynced;
    isAlreadyLoading = false;
}

DataPersistenceManager::SlotCommit DataPersistenceManager::PrepareSlotCommit(const std::string& slotText,
                                                                             const std::string& saveText) {
    SlotCommit commit;
    if (!gameData || !dataHandler) return commit;  // nothing has been saved yet
    std::optional<GameData> slot;
    if (!slotText.empty()) {
        slot = dataHandler->RecordOfCloudText(slotText);
        commit.keepSlotAside = !slot;  // why is logged; a copy is kept before it is replaced
    }
    const GameData saved = dataHandler->RecordOfCloudText(saveText).value_or(*gameData);
    const GameData merged = MergeSlot(saved, slot, UnsyncedSeconds(saved));
    if (merged != saved) {
        // The game takes it as it stands now, and the file gets what the slot gets.
        commit.tookFromSlot = true;
        const GameData now = Snapshot();
        const double unsynced = UnsyncedSeconds(now);
        gameData = merged;
        for (auto& [owner, participant] : dataPersistenceObjects)
            if (owner) participant->LoadData(MergeSlot(now, slot, unsynced));
        dataHandler->Save(merged);
        // Until the commit lands the slot still lacks what this phone played since they agreed.
        slotPlaytime = Snapshot().totalPlayTime - unsynced;
    }
    commit.playTime = merged.totalPlayTime;
    std::string text = dataHandler->TextOf(merged);
    if (text != slotText)
        commit.text = std::move(text);
    else
        slotPlaytime = merged.totalPlayTime;  // it holds this very record
    return commit;
}

void DataPersistenceManager::SaveGame() {
    if (!gameData) return;  // nothing is saved before the first load has produced a record
    for (auto& [owner, participant] : dataPersistenceObjects)
        if (owner) participant->SaveData(*gameData);
    dataHandler->Save(*gameData);
    if (GPGSManager::instance) {
        GPGSManager::instance->SetSaveString(dataHandler->GetDataToSave());
        GPGSManager::instance->OpenSavedGame(true);
    }
}

void DataPersistenceManager::OnApplicationPause(bool pause) {
    if (engine::Application::IsAndroid() && pause) SaveGame();
}

void DataPersistenceManager::OnApplicationQuit() {
    SaveGame();
    // No frame runs after this one: the slot gets the quit save now, or never.
    if (GPGSManager::instance) GPGSManager::instance->FinishPendingRequests();
}

bool SavingSettings::PlainFileName(const std::string& name) { return engine::Files::IsPlainFileName(name); }

bool SavingSettings::FourLowercaseLetters(const std::string& word) {
    return word.size() == 4 && std::all_of(word.begin(), word.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

#include "persistence/DataPersistenceManager.h"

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
    dataHandler = std::make_unique<FileDataHandler>(engine::Application::persistentDataPath(), fileName, useEncryption,
                                                    encryptionCodeWord);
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

std::optional<GameData> DataPersistenceManager::ChooseRecord() {
    GPGSManager* gpgs = GPGSManager::instance.Get();
    if (!gpgs || !gpgs->HasDataToLoad()) return dataHandler->Load();
    const bool localExists = dataHandler->HasDataToLoad();
    const std::optional<GameData> cloud = dataHandler->LoadFromCloud(gpgs->GetLoadedData());
    if (!localExists) return cloud;
    const std::optional<GameData> local = dataHandler->Load();
    if (local && cloud) {
        // The chosen copy gives the play time; what the other holds beyond it (a better score,
        // a finished tutorial) is not thrown away with it.
        GameData chosen = LocalRecordWins(*local, *cloud) ? *local : *cloud;
        const GameData& other = LocalRecordWins(*local, *cloud) ? *cloud : *local;
        chosen.highScore = std::max(chosen.highScore, other.highScore);
        chosen.hasCompletedTapTutorial = chosen.hasCompletedTapTutorial || other.hasCompletedTapTutorial;
        chosen.hasCompletedUpgradeTutorial = chosen.hasCompletedUpgradeTutorial || other.hasCompletedUpgradeTutorial;
        chosen.hasCompletedMoraleTutorial = chosen.hasCompletedMoraleTutorial || other.hasCompletedMoraleTutorial;
        return chosen;
    }
    return local ? local : cloud;
}

engine::Sequence DataPersistenceManager::LoadSequence() {
    while (isWaitingForGPGS || isAlreadyLoading) co_await engine::NextFrame{};
    isAlreadyLoading = true;
    std::optional<GameData> record;
    if (!GPGSManager::instance || !GPGSManager::instance->IsConnectedToGooglePlay()) {
        record = dataHandler->Load();
    } else {
        GPGSManager::instance->OpenSavedGame(false);
        while (isWaitingForGPGS) co_await engine::NextFrame{};
        record = ChooseRecord();
    }
    gameData = record;
    if (!gameData) {
        Log::Info("No data was found. Initializing data to defaults.");
        NewGame();
    }
    for (auto& [owner, participant] : dataPersistenceObjects)
        if (owner) participant->LoadData(*gameData);
    isAlreadyLoading = false;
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

bool DataPersistenceManager::MayReplaceSlot(const std::string& slotText, const std::string& saveText) const {
    if (!dataHandler) return false;
    const std::optional<GameData> slot = dataHandler->RecordOfCloudText(slotText);
    if (!slot) return true;  // nothing there worth keeping (logged when it was not a record)
    const std::optional<GameData> save = dataHandler->RecordOfCloudText(saveText);
    return save && !LocalRecordWins(*slot, *save);
}

void DataPersistenceManager::OnApplicationQuit() {
    SaveGame();
    // No frame runs after this one: the slot gets the quit save now, or never.
    if (GPGSManager::instance) GPGSManager::instance->FinishPendingRequests();
}

#pragma once
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "persistence/FileDataHandler.h"
#include "persistence/GameData.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

class IDataPersistence;
namespace engine::ui {
class Text;
}

// Owns the save record and moves it between the game, the local save file and the cloud slot.
class DataPersistenceManager : public engine::Component {
public:
    static inline engine::Ref<DataPersistenceManager> instance;

    std::string fileName;
    bool useEncryption = false;
    // The scrambling key: four lowercase letters. A setting, so it is not buried in the handler.
    std::string encryptionCodeWord = "moat";
    engine::ui::Text* debugText2 = nullptr;

    void Load();
    void LoadGame();
    void Save() { SaveGame(); }
    void SaveGame();
    void NewGame() { gameData = GameData{}; }
    const std::string& GetFileName() const { return fileName; }
    void SetGPGSWaitingStatus(bool isWaiting);

    const std::optional<GameData>& CurrentRecord() const { return gameData; }
    FileDataHandler* Handler() const { return dataHandler.get(); }
    bool IsWaitingForGPGS() const { return isWaitingForGPGS; }
    bool IsAlreadyLoading() const { return isAlreadyLoading; }

    void Awake() override;
    void OnApplicationPause(bool pause) override;
    void OnApplicationQuit() override;

private:
    engine::Sequence LoadSequence();
    std::optional<GameData> ChooseRecord();

    std::optional<GameData> gameData;
    std::vector<std::pair<engine::Ref<engine::Component>, IDataPersistence*>> dataPersistenceObjects;
    std::unique_ptr<FileDataHandler> dataHandler;
    bool isWaitingForGPGS = false;
    bool isAlreadyLoading = false;
};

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

    // The record choice of a load: the local record wins only with strictly more play time.
    static bool LocalRecordWins(const GameData& local, const GameData& cloud) {
        return local.totalPlayTime > cloud.totalPlayTime;
    }
    // The same choice made before a commit, between the text being saved and the one the slot
    // holds: a slot record with more play time than the save is never replaced by it (nor is
    // one when the save's own text gives no record). Equal play times give the save, the newer
    // of the two, which already holds what the last load took from the slot.
    bool MayReplaceSlot(const std::string& slotText, const std::string& saveText) const;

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

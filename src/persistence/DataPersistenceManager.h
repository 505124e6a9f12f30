#pragma once
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/SettingsTable.h"
#include "persistence/FileDataHandler.h"
#include "persistence/GameData.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

class IDataPersistence;
namespace engine::ui {
class Text;
}

// The save file's settings (the "saving" object of content/game.json).
struct SavingSettings {
    std::string fileName = "gatehold.save";
    bool useEncryption = false;
    // The scrambling key: four lowercase letters. A setting, so it is not buried in the handler.
    std::string encryptionCodeWord = "moat";

    static bool PlainFileName(const std::string& name);
    static bool FourLowercaseLetters(const std::string& word);

    static constexpr auto Fields() {
        using namespace settings;
        using S = SavingSettings;
        return Table(Key("fileName", &S::fileName).Optional().NonEmpty().Valid(
                         PlainFileName, "must be a plain file name (no path, no control character)"),
                     Key("useEncryption", &S::useEncryption).Optional(),
                     Key("encryptionCodeWord", &S::encryptionCodeWord)
                         .Optional()
                         .Valid(FourLowercaseLetters, "must be four lowercase letters"));
    }
};

// Owns the save record and moves it between the game, the local save file and the cloud slot.
class DataPersistenceManager : public engine::Component {
public:
    static inline engine::Ref<DataPersistenceManager> instance;

    const SavingSettings* settings = settings::Defaults<SavingSettings>();
    engine::ui::Text* debugText2 = nullptr;

    void Load();
    void LoadGame();
    void Save() { SaveGame(); }
    void SaveGame();
    void NewGame() { gameData = GameData{}; }
    const std::string& GetFileName() const { return settings->fileName; }
    void SetGPGSWaitingStatus(bool isWaiting);

    // What a save commits to the slot once it has read what the slot holds (see PrepareSlotCommit).
    struct SlotCommit {
        std::optional<std::string> text;  // none: the slot holds all of it already, or there is nothing to send
        float playTime = 0;
        bool keepSlotAside = false;  // the slot holds a text that is no save record
        bool tookFromSlot = false;   // the slot held progress this phone lacked; the game has it now
    };
    // The save's record (the text the file got) merged (MergeGameData) with the record the slot
    // holds, whose play time is first brought up to date with the time this phone played since
    // the two last agreed. When the slot held progress the save lacked, the file is written
    // again with the merge and the participants are handed it as well.
    SlotCommit PrepareSlotCommit(const std::string& slotText, const std::string& saveText);
    // The slot took a commit of this play time: from now on it lacks only what is played after
    // (an older commit answered late changes nothing).
    void SlotCommitted(float playTime) { slotPlaytime = std::max(slotPlaytime, static_cast<double>(playTime)); }

    // A sign-in has been asked for (or a load started) and no record is in place yet: the
    // tutorials and the best score are not known. Every request a load waits for times out.
    bool IsFirstLoadPending() const;

    const std::optional<GameData>& CurrentRecord() const { return gameData; }
    FileDataHandler* Handler() const { return dataHandler.get(); }
    bool IsWaitingForGPGS() const { return isWaitingForGPGS; }
    bool IsAlreadyLoading() const { return isAlreadyLoading; }

    void Awake() override;
    void OnApplicationPause(bool pause) override;
    void OnApplicationQuit() override;

private:
    engine::Sequence LoadSequence();
    std::optional<GameData> ChooseRecord(double unsynced);
    // The play time of the record beyond what the slot is known to hold of this phone's.
    double UnsyncedSeconds(const GameData& record) const;
    // The record merged with the slot's, the slot's play time first raised by `unsynced`.
    static GameData MergeSlot(const GameData& record, const std::optional<GameData>& slot, double unsynced);
    // The record with every participant's values as they stand (the current record, or a new one
    // before the first load), the record itself left as it is.
    GameData Snapshot();

    std::optional<GameData> gameData;
    std::vector<std::pair<engine::Ref<engine::Component>, IDataPersistence*>> dataPersistenceObjects;
    std::unique_ptr<FileDataHandler> dataHandler;
    bool isWaitingForGPGS = false;
    bool isAlreadyLoading = false;
    int loadSequences = 0;  // started and not yet finished, waiting ones included
    // The game's play time at the moment the slot last held all of this phone's progress (or the
    // record a load handed over); what the game counted beyond it is what the slot lacks.
    double slotPlaytime = 0;
};

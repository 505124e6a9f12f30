#pragma once
#include <cstddef>
#include <optional>
#include <string>

#include "persistence/GameData.h"

// Turns the save record into indented JSON and back, and keeps it in one local file, scrambled
// with a repeating XOR when asked to.
class FileDataHandler {
public:
    // A save record is a few hundred bytes; a longer file is not one and is not read.
    static constexpr size_t maxFileBytes = 1 << 20;
    // How much of a read text the log shows.
    static constexpr size_t maxLoggedChars = 2000;

    FileDataHandler(std::string dataDirPath, std::string dataFileName, bool useEncryption,
                    std::string encryptionCodeWord);

    bool HasDataToLoad() const;
    void Save(const GameData& data);
    std::optional<GameData> Load();
    std::optional<GameData> LoadFromCloud(const std::string& dataToLoad) const;
    // The record of a text as the cloud slot holds it (unscrambled first when scrambling is on),
    // or none with an error line when it is not one (a text longer than a save file may be
    // included); an empty text is none without a line.
    std::optional<GameData> RecordOfCloudText(const std::string& text) const;
    // The text a save of the record writes: its JSON, scrambled when scrambling is on.
    std::string TextOf(const GameData& data) const;
    // None until a save has made a text: a first save that fails early leaves nothing to send.
    const std::optional<std::string>& GetDataToSave() const { return dataToSave; }
    const std::string& GetDataToLoad() const { return dataToLoad; }
    const std::string& GetFileName() const { return dataFileName; }
    std::string FullPath() const;
    // The last read found a file it could not open or read: it stays as it is and is not saved
    // over until a later read succeeds.
    bool IsFileUnreadable() const { return fileUnreadable; }
    // Temporary files of saves cut short in an earlier run; removed at start. Returns the count.
    int RemoveStaleTemporaries() const;

    // The JSON text of a record, and the record of a JSON text (none for an empty text). A text
    // that is not a save record throws std::runtime_error saying why.
    static std::string ToJson(const GameData& data);
    static std::optional<GameData> FromJson(const std::string& text);
    std::string EncryptDecrypt(const std::string& data) const;

private:
    std::string dataDirPath;
    std::string dataFileName;
    bool useEncryption;
    const std::string encryptionCodeWord;
    std::string dataToLoad;
    std::optional<std::string> dataToSave;
    bool fileUnreadable = false;
};

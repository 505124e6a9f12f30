#pragma once
#include <optional>
#include <string>

#include "persistence/GameData.h"

// Turns the save record into indented JSON and back, and keeps it in one local file, scrambled
// with a repeating XOR when asked to.
class FileDataHandler {
public:
    FileDataHandler(std::string dataDirPath, std::string dataFileName, bool useEncryption,
                    std::string encryptionCodeWord);

    bool HasDataToLoad() const;
    void Save(const GameData& data);
    std::optional<GameData> Load();
    std::optional<GameData> LoadFromCloud(const std::string& dataToLoad) const;
    const std::string& GetDataToSave() const { return dataToSave; }
    const std::string& GetDataToLoad() const { return dataToLoad; }
    const std::string& GetFileName() const { return dataFileName; }
    std::string FullPath() const;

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
    std::string dataToSave;
};

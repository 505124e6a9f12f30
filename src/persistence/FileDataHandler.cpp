#include "persistence/FileDataHandler.h"

#include <cfloat>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "persistence/GPGSManager.h"
#include "platform/runtime/Files.h"
#include "platform/runtime/JsonText.h"
#include "platform/runtime/LocalTime.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/WholeNumber.h"

using engine::Files;
using engine::Log;

namespace {

// Floats print at float precision, so 0.1 reads "0.1" and not the double next to it.
using SaveJson = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool, std::int64_t,
                                      std::uint64_t, float>;

std::string Timestamp() { return engine::LocalTimeText("%Y%m%d-%H%M%S"); }

// A file that does not hold a save record is moved out of the way before defaults are saved
// over it.
std::string KeepAside(const std::string& path) {
    std::string aside = path + ".unreadable-" + Timestamp();
    for (int n = 2; Files::IsRegularFile(aside); ++n) aside = path + ".unreadable-" + Timestamp() + "-" + std::to_string(n);
    if (std::rename(path.c_str(), aside.c_str()) != 0) return {};
    return aside;
}

// A hand-made file can be any size; the log keeps its start and says how much it left out.
std::string Capped(const std::string& text) {
    if (text.size() <= FileDataHandler::maxLoggedChars) return text;
    return text.substr(0, FileDataHandler::maxLoggedChars) + "... (" +
           std::to_string(text.size() - FileDataHandler::maxLoggedChars) + " more characters left out)";
}

} // namespace

FileDataHandler::FileDataHandler(std::string dirPath, std::string fileName, bool encrypt, std::string codeWord)
    : dataDirPath(std::move(dirPath)),
      dataFileName(std::move(fileName)),
      useEncryption(encrypt),
      encryptionCodeWord(std::move(codeWord)) {}

std::string FileDataHandler::FullPath() const { return Files::Combine(dataDirPath, dataFileName); }

bool FileDataHandler::HasDataToLoad() const {
    const bool exists = Files::IsRegularFile(FullPath());
    Log::Info(exists ? "File exists." : "File doesn't exist.");
    return exists;
}

int FileDataHandler::RemoveStaleTemporaries() const { return Files::RemoveStaleTemporaries(FullPath()); }

std::string FileDataHandler::ToJson(const GameData& data) {
    SaveJson j;
    j["totalPlayTime"] = data.totalPlayTime;
    j["highScore"] = data.highScore;
    j["hasCompletedTapTutorial"] = data.hasCompletedTapTutorial;
    j["hasCompletedUpgradeTutorial"] = data.hasCompletedUpgradeTutorial;
    j["hasCompletedMoraleTutorial"] = data.hasCompletedMoraleTutorial;
    return j.dump(4);
}

std::optional<GameData> FileDataHandler::FromJson(const std::string& text) {
    if (text.empty()) return std::nullopt;
    // Read in double precision: a whole number written as a float ("5.0") keeps its value.
    nlohmann::json j;
    if (std::string error; !engine::JsonText::ParseObject(text, j, error))
        throw std::runtime_error("the save text cannot be read: " + error);
    GameData data;
    if (j.contains("totalPlayTime")) {
        const auto& v = j["totalPlayTime"];
        if (!v.is_number()) throw std::runtime_error("totalPlayTime is not a number");
        double seconds = v.get<double>();
        // The largest play time is written as its shortest float text, which reads back a hair
        // above FLT_MAX in double: that is still the same float.
        if (seconds > FLT_MAX && seconds <= FLT_MAX * (1.0 + 1e-7)) seconds = FLT_MAX;
        if (!std::isfinite(seconds) || seconds < 0 || seconds > FLT_MAX)
            throw std::runtime_error("totalPlayTime is out of range");
        data.totalPlayTime = static_cast<float>(seconds);
    }
    if (j.contains("highScore")) {
        std::int64_t score = 0;
        switch (engine::ReadWholeNumber(j["highScore"], std::numeric_limits<int>::min(), std::numeric_limits<int>::max(),
                                        score)) {
        case engine::WholeNumberRead::Ok: data.highScore = static_cast<int>(score); break;
        case engine::WholeNumberRead::OutOfRange: throw std::runtime_error("highScore is out of range");
        default: throw std::runtime_error("highScore is not a whole number");
        }
    }
    auto flag = [&](const char* key, bool& out) {
        if (!j.contains(key)) return;
        if (!j[key].is_boolean()) throw std::runtime_error(std::string(key) + " is not true or false");
        out = j[key].get<bool>();
    };
    flag("hasCompletedTapTutorial", data.hasCompletedTapTutorial);
    flag("hasCompletedUpgradeTutorial", data.hasCompletedUpgradeTutorial);
    flag("hasCompletedMoraleTutorial", data.hasCompletedMoraleTutorial);
    return data;
}

std::string FileDataHandler::EncryptDecrypt(const std::string& data) const {
    std::string result;
    result.reserve(data.size());
    if (encryptionCodeWord.empty()) return data;
    for (size_t i = 0; i < data.size(); ++i)
        result.push_back(static_cast<char>(data[i] ^ encryptionCodeWord[i % encryptionCodeWord.size()]));
    return result;
}

void FileDataHandler::Save(const GameData& data) {
    const std::string fullPath = FullPath();
    try {
        Files::CreateDirectories(Files::DirectoryOf(fullPath));
        dataToSave = TextOf(data);
        // A file this run could not read may hold progress: it is not replaced by this run's.
        if (fileUnreadable)
            throw std::runtime_error("the file could not be read when the game loaded, so it is not saved over");
        // A save cut short (a kill, a full disk) leaves the previous file whole.
        Files::AtomicReplace(fullPath, *dataToSave);
    } catch (const std::exception& e) {
        Log::Error("Error occured when trying to save data to file: " + fullPath + "\n" + e.what());
    }
}

std::optional<GameData> FileDataHandler::Load() {
    const std::string fullPath = FullPath();
    if (!HasDataToLoad()) {
        fileUnreadable = false;
        return std::nullopt;
    }
    try {
        dataToLoad = "";
        try {
            dataToLoad = Files::ReadAll(fullPath, maxFileBytes);
        } catch (const Files::ReadError& e) {
            // Not a broken save: a file the game may not read now. It stays where it is.
            fileUnreadable = true;
            Log::Error("Error occured when trying to load data from file: " + fullPath + "\n" + e.what() +
                       "\nThe file stays where it is, and this run does not save over it");
            return std::nullopt;
        }
        fileUnreadable = false;
        Log::Info("data before deserialization: " + Capped(dataToLoad));
        if (useEncryption) dataToLoad = EncryptDecrypt(dataToLoad);
        std::optional<GameData> record = FromJson(dataToLoad);
        Log::Info(std::string("data after deserialization: ") + (record ? "GameData" : ""));
        return record;
    } catch (const std::exception& e) {
        std::string message = "Error occured when trying to load data from file: " + fullPath + "\n" + e.what();
        const std::string aside = KeepAside(fullPath);
        message += aside.empty() ? "\nThe file could not be moved aside and stays where it is"
                                 : "\nThe unreadable file was kept as " + aside;
        if (aside.empty()) fileUnreadable = true;  // still in place: not saved over either
        Log::Error(message);
        return std::nullopt;
    }
}

std::string FileDataHandler::TextOf(const GameData& data) const {
    return useEncryption ? EncryptDecrypt(ToJson(data)) : ToJson(data);
}

std::optional<GameData> FileDataHandler::RecordOfCloudText(const std::string& text) const {
    try {
        if (text.size() > maxFileBytes)
            throw std::runtime_error("the text holds " + std::to_string(text.size()) + " bytes, more than the " +
                                     std::to_string(maxFileBytes) + " a save record may have");
        return FromJson(useEncryption ? EncryptDecrypt(text) : text);
    } catch (const std::exception& e) {
        Log::Error(std::string("Error occured when trying to load data from cloud: \n") + e.what());
        return std::nullopt;
    }
}

std::optional<GameData> FileDataHandler::LoadFromCloud(const std::string& text) const {
    if (!GPGSManager::instance || !GPGSManager::instance->HasDataToLoad()) return std::nullopt;
    return RecordOfCloudText(text);
}

// The save file as the game reads it at start-up: a text that is not a save record is refused
// and kept aside, never lost; a record that is read saves back to the same record.
#include <filesystem>

#include "FuzzSupport.h"
#include "persistence/FileDataHandler.h"
#include "platform/runtime/Files.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    namespace fs = std::filesystem;
    const fs::path dir = fuzz::FreshDir("save");
    const std::string text(fuzz::Text(data, size));
    engine::Files::WriteAll((dir / "save.json").string(), text);

    FileDataHandler handler(dir.string(), "save.json", false, "moat");
    const std::optional<GameData> record = handler.Load();
    if (record) {
        const std::optional<GameData> back = FileDataHandler::FromJson(FileDataHandler::ToJson(*record));
        fuzz::Require(back && *back == *record);
    }
    // Whatever happened, the bytes the player had are still on disk.
    bool kept = false;
    for (const auto& entry : fs::directory_iterator(dir))
        kept = kept || engine::Files::ReadAll(entry.path().string()) == text;
    fuzz::Require(kept);
    return 0;
}

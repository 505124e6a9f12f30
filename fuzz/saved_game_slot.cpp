// The saved-game slot as the local games service hands it back: the slot's bytes and its
// description file are the input; the bytes come back unchanged and are read as a scrambled
// save record, refused without a crash when they are not one.
#include <filesystem>

#include "FuzzSupport.h"
#include "persistence/FileDataHandler.h"
#include "platform/games/LocalGamesService.h"
#include "platform/runtime/Files.h"

using namespace engine::games;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    namespace fs = std::filesystem;
    const fs::path dir = fuzz::FreshDir("service", "saved-games");
    const std::string text(fuzz::Text(data, size));
    engine::Files::WriteAll((dir / "saved-games/slot.bin").string(), text);
    engine::Files::WriteAll((dir / "saved-games/slot.meta.json").string(), text);

    LocalGamesService service(dir.string(), {});
    service.Activate();
    service.Authenticate(nullptr);
    fuzz::Answer(service);  // signed in before the slot is opened
    SavedGameMetadata opened;
    service.OpenWithAutomaticConflictResolution("slot", DataSource::ReadCacheOrNetwork,
                                                ConflictResolutionStrategy::UseLongestPlaytime,
                                                [&](SavedGameRequestStatus, SavedGameMetadata meta) { opened = meta; });
    fuzz::Answer(service);
    fuzz::Require(opened.isOpen);
    std::vector<uint8_t> bytes;
    bool answered = false;
    service.ReadBinaryData(opened, [&](SavedGameRequestStatus status, std::vector<uint8_t> b) {
        answered = status == SavedGameRequestStatus::Success;
        bytes = std::move(b);
    });
    fuzz::Answer(service);
    fuzz::Require(answered && std::string(bytes.begin(), bytes.end()) == text);

    FileDataHandler handler(dir.string(), "save.json", true, "moat");
    try {
        const std::optional<GameData> record = FileDataHandler::FromJson(handler.EncryptDecrypt(text));
        if (record) fuzz::Require(FileDataHandler::FromJson(FileDataHandler::ToJson(*record)) == record);
    } catch (const std::runtime_error&) {
        // refused: the game falls back to the local record
    }
    return 0;
}

// The saved-game slot as the local games service hands it back: the slot's bytes and its
// description file are the input; the bytes come back unchanged and are read as a scrambled
// save record, refused without a crash when they are not one. A record merges with a save into
// one that holds both; bytes that are no record are kept aside, whole, when a save replaces them.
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
    const std::optional<GameData> record = handler.RecordOfCloudText(text);
    if (record) {
        fuzz::Require(FileDataHandler::FromJson(FileDataHandler::ToJson(*record)) == record);
        const GameData save{100, 40, true, false, false};
        const GameData merged = MergeGameData(save, *record);
        fuzz::Require(MergeGameData(merged, save) == merged && MergeGameData(merged, *record) == merged);
    }

    // A save replaces the slot; what the game could not read is kept aside first.
    SavedGameUpdate update;
    update.keepReplacedDataAside = !text.empty() && !record;
    bool committed = false;
    service.CommitUpdate(opened, update, {'{', '}'}, [&](SavedGameRequestStatus status, SavedGameMetadata) {
        committed = status == SavedGameRequestStatus::Success;
    });
    fuzz::Answer(service);
    fuzz::Require(committed && service.SlotText("slot") == std::optional<std::string>("{}"));
    if (update.keepReplacedDataAside) {
        bool kept = false;
        for (const auto& entry : fs::directory_iterator(dir / "saved-games"))
            kept = kept || (entry.path().filename().string().rfind("slot.bin.unreadable-", 0) == 0 &&
                            engine::Files::ReadAll(entry.path().string()) == text);
        fuzz::Require(kept);
    }
    return 0;
}

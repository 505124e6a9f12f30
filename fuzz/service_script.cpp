// The --games-service file: any text is read as a script of answers or refused with its reason,
// and a script that is read answers every request of a sign-in, a save and a load as it says,
// without a crash or a hang.
#include <filesystem>

#include "FuzzSupport.h"
#include "platform/games/AnswerScript.h"
#include "platform/games/LocalGamesService.h"

using namespace engine::games;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    AnswerScript script;
    std::string error;
    if (!AnswerScript::Parse(std::string(fuzz::Text(data, size)), "answers.json", script, error)) {
        fuzz::Require(!error.empty());
        return 0;
    }
    const std::filesystem::path dir = fuzz::FreshDir("service");
    LocalGamesService::Settings settings;
    settings.answerDelayFrames = 1;
    LocalGamesService service(dir.string(), settings);
    service.script = std::move(script);
    // Every kind asked a few times; answers held back by a long delay or never given are left.
    service.Activate();
    const std::vector<uint8_t> save{'{', '}'};
    for (int round = 0; round < 3; ++round) {
        service.Authenticate(nullptr);
        service.OpenWithAutomaticConflictResolution(
            "gatehold.save", DataSource::ReadCacheOrNetwork, ConflictResolutionStrategy::UseLongestPlaytime,
            [&](SavedGameRequestStatus status, SavedGameMetadata game) {
                if (status != SavedGameRequestStatus::Success) return;
                service.ReadBinaryData(game, [](SavedGameRequestStatus, std::vector<uint8_t>) {});
                service.CommitUpdate(game, {"fuzz", std::nullopt, std::nullopt}, save,
                                     [](SavedGameRequestStatus, SavedGameMetadata) {});
            });
        service.ReportScore(10 * round, settings.leaderboardId, [](bool) {});
        service.ShowSelectSavedGameUI("Saves", 3, false, false, [](SelectUIStatus, SavedGameMetadata) {});
        for (int frame = 0; frame < 8; ++frame) service.Pump();
    }
    service.FinishPendingRequests();
    return 0;
}

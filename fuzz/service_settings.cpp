// The games service's settings file: any text gives settings the service can run on.
#include <filesystem>

#include "FuzzSupport.h"
#include "platform/games/LocalGamesService.h"
#include "platform/runtime/Files.h"

using engine::games::LocalGamesService;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = (fuzz::ScratchDir() / "games_service.json").string();
    engine::Files::WriteAll(path, std::string(fuzz::Text(data, size)));
    const LocalGamesService::Settings s = LocalGamesService::LoadSettings(path);
    fuzz::Require(s.answerDelayFrames >= 1 && !s.leaderboardId.empty());
    return 0;
}

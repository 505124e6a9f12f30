// The local games service's leaderboard file: read whole, then a new score reported over it.
// The read and the report never crash or hang, and a reported score is on the board after
// unless the board is full of better ones.
#include <algorithm>
#include <filesystem>

#include "FuzzSupport.h"
#include "platform/games/LocalGamesService.h"
#include "platform/runtime/Files.h"

using namespace engine::games;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    namespace fs = std::filesystem;
    const fs::path dir = fuzz::FreshDir("service", "leaderboards");
    engine::Files::WriteAll((dir / "leaderboards/board.json").string(), std::string(fuzz::Text(data, size)));

    LocalGamesService::Settings settings;
    settings.leaderboardId = "board";
    LocalGamesService service(dir.string(), settings);
    (void)service.Leaderboard("board");
    service.Activate();
    service.Authenticate(nullptr);
    fuzz::Answer(service);  // signed in before the score is reported
    bool reported = false;
    service.ReportScore(4200, "board", [&](bool ok) { reported = ok; });
    fuzz::Answer(service);
    if (reported) {
        const std::vector<LeaderboardEntry> board = service.Leaderboard("board");
        bool found = false, allBetter = board.size() >= static_cast<size_t>(std::max(1, settings.leaderboardSize));
        for (const LeaderboardEntry& e : board) {
            found = found || e.score == 4200;
            allBetter = allBetter && e.score >= 4200;
        }
        fuzz::Require(found || allBetter);
    }
    return 0;
}

#pragma once
#include <vector>

#include "platform/games/GamesService.h"

namespace engine::games {

// The games service's own leaderboard screen: a panel over everything that lists the best
// scores, closed by its button. It survives scene changes while it is open.
class LeaderboardScreen {
public:
    static void Show(const std::vector<LeaderboardEntry>& entries);
    static bool IsOpen();
    static void Close();
};

} // namespace engine::games

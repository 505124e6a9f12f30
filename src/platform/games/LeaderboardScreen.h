#pragma once
#include <string>
#include <vector>

#include "platform/render/GraphicsDevice.h"

#include "platform/games/GamesService.h"

namespace engine {
struct Sprite;
}

namespace engine::games {

// The games service's own leaderboard screen: a screen of its own over everything, opaque, that
// lists the best scores on a panel, closed by its button. It survives scene changes while it is
// open.
class LeaderboardScreen {
public:
    // What the game dresses it in: its pictures, ink and texts. A plain colour stands in for a
    // picture left unset.
    struct Look {
        Color background{0.11f, 0.14f, 0.22f, 1};  // opaque: nothing of the scene shows through
        const Sprite* panel = nullptr;
        Color panelColor{0.13f, 0.16f, 0.26f, 1};
        const Sprite* closeButton = nullptr;
        Color closeColor{0.95f, 0.55f, 0.15f, 1};
        Color ink{1, 1, 1, 1};
        Color closeInk{1, 1, 1, 1};
        std::string title = "Leaderboard";
        std::string empty = "No scores yet";
        std::string close = "Close";
    };

    static void Show(const std::vector<LeaderboardEntry>& entries, const Look& look);
    static void Show(const std::vector<LeaderboardEntry>& entries);
    static bool IsOpen();
    static void Close();
};

} // namespace engine::games

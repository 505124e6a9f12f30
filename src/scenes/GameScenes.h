#pragma once
#include <memory>

#include "platform/games/LocalGamesService.h"
#include "scenes/GameContent.h"
#include "scenes/GameSettings.h"

// Registers the game's four scenes, in the settings' build order, with the code that builds
// each of them from content data. The scenes' components hold the settings: they must outlive
// the scenes.
void RegisterGameScenes(const GameSettings& settings);

// Everything the game needs before its first frame: content read, text tables loaded, the
// scenes registered and the first one loaded. The runtime must exist.
struct GameBoot {
    std::unique_ptr<GameContent> content;  // with the game settings it was read with
    std::unique_ptr<engine::games::LocalGamesService> gamesService;
    ~GameBoot();
};
// Keep the result alive for as long as the runtime runs.
// `answers` sets the games service's answers request by request (the --games-service option).
std::unique_ptr<GameBoot> BootGame(engine::games::AnswerScript answers = {});

#pragma once

struct GameSettings;
class GameContent;

// Builds the gameplay scene: camera, battlefield, castle and weapon, queue, waves, pools and
// the touch input over the HUD canvas.
void BuildGameplayScene(const GameSettings& settings, GameContent& content);

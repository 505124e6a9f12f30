#pragma once

struct GameSettings;
class GameContent;
namespace engine {
class Prefab;
}

// Builds the gameplay scene: camera, battlefield, castle and weapon, queue, waves, pools and
// the touch input over the HUD canvas.
void BuildGameplayScene(const GameSettings& settings, GameContent& content);

// The pooled character as the scene builds it: body, animator, weapon, bar, icons and hit effect.
engine::Prefab CharacterTemplate(GameContent& content);

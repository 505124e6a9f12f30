#pragma once

class GameContent;

namespace engine {
class GameObject;
}

// Builds the HUD and every panel of a run under the gameplay scene's HUD canvas object (which
// already carries its Canvas, scaler, raycaster and hit detector), with the CanvasManager on it.
//
// Objects the progression components are pointed at, by name under the canvas:
// "HUD/GoldIcon" (goldCoinRectTransform), "HUD/GoldText", "HUD/ScoreText", "HUD/MoraleButton"
// (its Image is the morale face), "HUD/SpeedUpImage", "HUD/MoraleText" (the multiplier),
// "HUD/GadgetSlots/GadgetSlot<i>" with "Frame" image and "Icon" image child (inactive).
void BuildGameplayCanvas(GameContent& content, engine::GameObject* canvas);

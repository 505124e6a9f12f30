#pragma once
#include <memory>
#include <vector>

#include "platform/runtime/Component.h"

namespace engine {
struct Sprite;
class SpriteRenderer;
}

// A pooled cloud: drifts along its own right direction with a random look, and deactivates
// itself (back into its pool) once it has spent `delayToDisable` right of the view.
class Cloud : public engine::Component {
public:
    float moveSpeed = 0;
    std::vector<std::shared_ptr<engine::Sprite>> cloudSprites;
    float delayToDisable = 1;
    float currentDelayToDisableTime = 0;
    engine::SpriteRenderer* spriteRenderer = nullptr;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    void SetProperties(float speed) { moveSpeed = speed; }

private:
    void InitProperties() { currentDelayToDisableTime = delayToDisable; }
    void RandomizeSprite();
    void Move();
    void CheckIfLeftScreen();
    void DisableObject();
};

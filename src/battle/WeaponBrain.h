#pragma once
#include <memory>

#include "platform/render/Texture.h"
#include "platform/runtime/Component.h"

namespace engine {
class GameObject;
class SpriteRenderer;
}
struct WeaponData;

// The castle's weapon: turns every frame towards the front of the queue and fires homing
// bullets at it.
class WeaponBrain : public engine::Component {
public:
    const WeaponData* weaponData = nullptr;
    std::shared_ptr<engine::Sprite> bulletSprite;
    float timeToHitTarget = 0;
    engine::GameObject* target = nullptr;

    void ShootAtTarget();

    void Awake() override;
    void OnEnable() override { InitProperties(); }
    void Update() override;

private:
    void InitProperties();
    void LookForTarget();
    void RotateToTarget();

    engine::SpriteRenderer* spriteRenderer = nullptr;
};

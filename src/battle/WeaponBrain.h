#pragma once
#include <memory>

#include "battle/WeaponData.h"
#include "platform/render/Texture.h"
#include "platform/runtime/Component.h"

namespace engine {
class GameObject;
class SpriteRenderer;
}

// The castle's weapon: turns every frame towards the front of the queue and fires homing
// bullets at it.
class WeaponBrain : public engine::Component {
public:
    // Its weapon data: the pictures, with where it sits and how long its bullets fly.
    const WeaponSettings* settings = settings::Defaults<WeaponSettings>();
    std::shared_ptr<engine::Sprite> bulletSprite;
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

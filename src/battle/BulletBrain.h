/*
 * Declares a bullet whose speed and damage are worked out each time it is enabled, after which
 * every update moves it.
 */
#pragma once
#include <memory>

#include "platform/render/Texture.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"

namespace engine {
class GameObject;
class SpriteRenderer;
}

// A castle bullet: homes on the character it was fired at and hurts it on contact.
class BulletBrain : public engine::Component {
public:
    float damage = 0;
    // Taken from the distance at enabling, so a target that moves away is reached later than
    // timeToHitTarget.
    float bulletSpeed = 0;
    float timeToHitTarget = 0;
    engine::SpriteRenderer* spriteRenderer = nullptr;
    float distanceThreshold = 0.001f;
    engine::Vec3 initialPosition;
    // When null, the bullet flies straight along its own right direction at speed 50.
    engine::GameObject* target = nullptr;

    void SetBulletProperties(float time, engine::GameObject* newTarget, std::shared_ptr<engine::Sprite> sprite);
    void DisableObject();
    float GetBulletSpeed() const;

    void OnEnable() override { InitProperties(); }
    void Update() override { Move(); }

private:
    void InitProperties();
    void Move();
};

#pragma once
#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"

namespace engine {
class SpriteRenderer;
}

// Scrolls one background layer sideways on scaled time and puts it back at its start once its
// x lies more than one texture width from world x 0. A seamless loop is the artwork's doing:
// a tileable strip with copies beside it as children.
class ParallaxEffect : public engine::Component {
public:
    float parallaxSpeed = 0;
    engine::SpriteRenderer* spriteRenderer = nullptr;
    float textureWidth = 0;
    engine::Vec3 initialPosition;

    void Awake() override;
    void Start() override;
    void Update() override { MoveParallax(); }

private:
    void MoveParallax();
};

/*
 * Awake measures the strip, Start notes the place to return to, and each update drifts the layer
 * by its speed.
 */
#include "fx/ParallaxEffect.h"

#include <cmath>

#include "platform/render/SpriteRenderer.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Time.h"

void ParallaxEffect::Awake() {
    spriteRenderer = gameObject->GetComponent<engine::SpriteRenderer>();
    const engine::Sprite* sprite = spriteRenderer ? spriteRenderer->sprite.get() : nullptr;
    if (sprite && sprite->pixelsPerUnit > 0) textureWidth = sprite->WidthUnits();
}

void ParallaxEffect::Start() { initialPosition = transform().Position(); }

void ParallaxEffect::MoveParallax() {
    engine::Vec3 p = transform().Position();
    p.x += settings->parallaxSpeed * engine::Time::deltaTime();
    transform().SetPosition(p);
    // The absolute value serves both directions: with a strip 20 units wide, an x of 20.1 or -20.1
    // sends the layer back.
    if (std::fabs(p.x) - textureWidth > 0) transform().SetPosition(initialPosition);
}

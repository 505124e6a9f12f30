#pragma once
#include <cstdint>

#include "platform/runtime/Math.h"

namespace engine {

class Camera;
class GraphicsDevice;
class SpriteRenderer;
class ParticleSystem;
struct Sprite;

// Draws the world as one camera sees it: every active and enabled sprite renderer and particle
// system, back to front by sorting layer, then sorting order, then creation order.
class WorldRenderer {
public:
    // Clears to the camera's background colour, then draws. The camera's view is fitted to the
    // device's screen height; its aspect is the device's.
    static void Draw(GraphicsDevice& device, const Camera& camera);
    // What every sprite renderer on screen would draw with, active or not (the pools' spares),
    // and the pictures it is given to show later, made now (see GraphicsDevice::SetPreparing).
    static void Prepare(GraphicsDevice& device, const Camera& camera);

    // Creation order shared by sprite renderers and particle systems.
    static uint64_t NextSerial();

private:
    struct View;
    static void DrawSprite(GraphicsDevice& device, const View& view, const SpriteRenderer& renderer, const Sprite& sprite);
    static void DrawParticles(GraphicsDevice& device, const View& view, const ParticleSystem& system);
};

} // namespace engine

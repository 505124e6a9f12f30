#pragma once

namespace engine {

class GraphicsDevice;

// What a frame shows: the world through the main camera, then every UI canvas on top. A scene's
// first frame on a device, and the first at another screen size, makes the pictures of all its
// screens first (WorldRenderer::Prepare, UIRenderer::Prepare).
class FramePresenter {
public:
    static void Draw(GraphicsDevice& device);
    // Brings every canvas up to date; runs each frame, drawn or not.
    static void LateUpdate();
};

} // namespace engine

#pragma once
#include <utility>
#include <vector>

#include "platform/runtime/Math.h"

namespace engine {
class GameObject;
class GraphicsDevice;
} // namespace engine

namespace engine::ui {

class Canvas;
class Graphic;
class Image;
class Text;

// The UI draw pass, after the world. Takes the screen size from the device, brings the canvases
// up to date (Canvas::ForceUpdateCanvases), then draws every active root canvas by sortingOrder,
// then creation order; each tree depth-first in sibling order, an object's graphics before its
// children. Images are quads with their sprite (a plain quad without one) and colour; an image
// whose rendering material has the NotEqual stencil comparison under a Mask draws everywhere but
// over the mask's rectangle (as up to four quads); texts are drawn in their screen rectangle.
// A button's colour tint multiplies its target graphic's colour.
//
// Limits: a masked image with the ordinary (Equal) comparison is drawn whole, not clipped; the
// cut-out's pieces are axis-aligned on screen.
class UIRenderer {
public:
    static void Draw(GraphicsDevice& device);
    static void DrawCanvas(GraphicsDevice& device, Canvas& canvas);
    // What every image and text of the active canvases would draw with at the current screen
    // size, shown or not (a panel before it is first opened), made now (see
    // GraphicsDevice::SetPreparing). A text that changes before it shows (a score) is made again.
    static void Prepare(GraphicsDevice& device);

    // Button tints of one canvas: target graphic and tint, in draw order.
    using Tints = std::vector<std::pair<const Graphic*, Color>>;

private:
    // `animated`: how much larger than made for the animations above draw it (see
    // Transform::pictureScale), carried down the walk.
    static void DrawObject(GraphicsDevice& device, GameObject& object, const Tints& tints, float animated);
    static void PrepareObject(GraphicsDevice& device, GameObject& object, float animated);
    static void DrawImage(GraphicsDevice& device, const Image& image, Color color);
    static void DrawText(GraphicsDevice& device, const Text& text, Color color);
};

} // namespace engine::ui

#pragma once
#include <string>

#include "platform/render/GraphicsDevice.h"
#include "platform/runtime/Math.h"

namespace engine {
class GameObject;
struct Sprite;
namespace ui {
class Button;
class Image;
class Text;
}
}

// Small helpers the scene builders use to lay out UI from content data. Positions and sizes are
// in reference pixels of the 1920 x 1080 canvas.
namespace uifactory {

struct Anchors {
    engine::Vec2 min{0.5f, 0.5f};
    engine::Vec2 max{0.5f, 0.5f};
    engine::Vec2 pivot{0.5f, 0.5f};
};
inline Anchors Center() { return {}; }
inline Anchors Stretch() { return {{0, 0}, {1, 1}, {0.5f, 0.5f}}; }
inline Anchors At(float x, float y) { return {{x, y}, {x, y}, {0.5f, 0.5f}}; }

// The least a control measures across, in reference pixels: 44 CSS pixels, what a finger needs,
// on the narrowest phone laid out for (360 x 640, where the canvas is 1080 wide and a reference
// pixel a third of a CSS pixel).
inline constexpr float kFingerSize = 136;

// A screen-space canvas with a scaler for the reference resolution and a raycaster.
engine::GameObject* Canvas(const std::string& name, int sortingOrder, engine::GameObject* parent = nullptr);
engine::GameObject* Rect(const std::string& name, engine::GameObject* parent, Anchors anchors, engine::Vec2 size,
                         engine::Vec2 position = {0, 0}, bool active = true);
engine::ui::Image* Image(engine::GameObject* object, const engine::Sprite* sprite, engine::Color color = {1, 1, 1, 1},
                         bool raycastTarget = true);
engine::ui::Text* Text(engine::GameObject* object, const std::string& text, float fontSize, engine::Color color,
                       engine::TextAlign alignment = engine::TextAlign::MiddleCenter);
// An image with a button on it and a label as its child.
engine::ui::Button* Button(const std::string& name, engine::GameObject* parent, Anchors anchors, engine::Vec2 size,
                           engine::Vec2 position, const engine::Sprite* sprite, const std::string& label,
                           float fontSize = 44);

} // namespace uifactory

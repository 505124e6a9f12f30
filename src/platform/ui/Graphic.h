#pragma once
#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"

namespace engine::ui {

class RectTransform;

// Something a canvas draws in its object's rectangle, and that the raycaster can hit when
// `raycastTarget` is set. The graphics are Image and Text (and types derived from them): layouts
// look for those two by their lookup slots.
class Graphic : public Component {
public:
    Color color;
    bool raycastTarget = true;

    RectTransform* rectTransform() const;
    // Size wanted by layouts; 0 when the graphic has no natural size.
    virtual Vec2 PreferredSize() const { return {}; }
};

} // namespace engine::ui

#pragma once
#include "platform/runtime/Component.h"

namespace engine::ui {
class RectTransform;
}

// The arrow of a tutorial screen pointing at a HUD element; it stays where it was placed unless
// a control moves it.
class NotificationArrow : public engine::Component {
public:
    void SetTargetAndRotation(engine::ui::RectTransform* targetRectTransform, float rotation);
    void DisableObject();
};

#pragma once
#include <string>

#include "platform/runtime/Component.h"

namespace engine::ui {
class RectTransform;
class Text;
}

// The hand of a tap-tutorial screen with its label, which names the command it shows.
class NotificationHand : public engine::Component {
public:
    engine::ui::Text* notificationMessage = nullptr;
    std::string allowInMessage;
    std::string attackMessage;

    void SetTargetAndRotation(engine::ui::RectTransform* targetRectTransform, bool allowIn);
    void DisableObject();
};

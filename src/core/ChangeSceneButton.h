#pragma once
#include <string>

#include "platform/runtime/Component.h"

// A button that changes scene by name; "MainMenu" goes through the game state so the time
// scale comes back to 1.
class ChangeSceneButton : public engine::Component {
public:
    void ChangeScene(const std::string& scene);
};

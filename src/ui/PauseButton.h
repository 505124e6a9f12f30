#pragma once
#include "platform/runtime/Component.h"

// A control that pauses or resumes the game without showing any panel.
class PauseButton : public engine::Component {
public:
    void PauseGame(bool pause);
};

#pragma once
#include "platform/runtime/Component.h"

namespace engine::ui {
class Button;
}

// Gives the UI selection to a panel's primary button every time the panel is shown.
class SelectFirstButton : public engine::Component {
public:
    engine::ui::Button* primaryButton = nullptr;

    void OnEnable() override;
    void SetPrimaryButton();
    engine::ui::Button* GetSelectedButton() const { return primaryButton; }
};

#pragma once
#include "platform/runtime/Component.h"

namespace engine::ui {
class Text;
}

// A font-size pulse of the HUD score text, run like the gold counter's scale pulse. The label
// must be set before creation, when its rest size is read.
class ScoreEffect : public engine::Component {
public:
    float effectDuration = 0.05f;
    float maxFontSize = 60;
    engine::ui::Text* scoreText = nullptr;
    float initialFontSize = 0;
    float effectTimer = 0;
    bool canPlayEffect = false;
    float effectSpeed = 0;

    void Awake() override;
    void Update() override;
    void PlayEffect();
};

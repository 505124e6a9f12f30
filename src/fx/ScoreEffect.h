#pragma once
#include "fx/PulseEffect.h"

namespace engine::ui {
class Text;
}

// A font-size pulse of the HUD score text, run as the gold counter's scale pulse.
class ScoreEffect : public PulseEffect {
public:
    engine::ui::Text* scoreText = nullptr;
    float initialFontSize = 0;  // the label's font size at creation
    float maxFontSize = 0;      // the peak: the rest times the settings' peak

protected:
    bool HasTarget() const override { return scoreText != nullptr; }
    float Value() const override;
    void SetValue(float value) override;
    void SetPictureSize(float size) override;
    float& Rest() override { return initialFontSize; }
    float& Peak() override { return maxFontSize; }
};

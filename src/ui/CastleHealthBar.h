#pragma once
#include <string>

#include "platform/runtime/Component.h"

namespace engine {
class GameObject;
struct Sprite;
namespace ui {
class Image;
class Slider;
class Text;
}
}

// The HUD bar of the castle's health: the castle pushes its numbers; a hit flashes the fill and
// the BelowZero gadget gives the bar a frozen look.
class CastleHealthBar : public engine::Component {
public:
    float health = 0;
    float currentHealth = 0;
    engine::ui::Slider* healthSlider = nullptr;
    engine::ui::Text* healthText = nullptr;
    float effectDuration = 0.15f;
    const engine::Sprite* fillDefaultSprite = nullptr;
    const engine::Sprite* fillEffectSprite = nullptr;
    engine::ui::Image* fillImage = nullptr;
    engine::GameObject* backTextureContainer = nullptr;
    engine::GameObject* frontTextureContainer = nullptr;
    engine::ui::Image* backgroundImage = nullptr;
    engine::ui::Image* frameImage = nullptr;
    const engine::Sprite* backgroundDefaultSprite = nullptr;
    const engine::Sprite* frameDefaultSprite = nullptr;
    bool isUnderBelowZeroGadgetEffect = false;
    const engine::Sprite* belowZeroGadgetFillSprite = nullptr;
    const engine::Sprite* belowZeroGadgetBackgroundSprite = nullptr;
    const engine::Sprite* belowZeroGadgetFrameSprite = nullptr;
    float effectTimer = 0;
    bool canPlayEffect = false;

    void UpdateHealthSlider(float currentHealth, float maxHealth);
    void PlayEffect();
    void SetBelowZeroGadgetEffect(bool enable, const engine::Sprite* fillSprite, const engine::Sprite* backgroundSprite,
                                  const engine::Sprite* frameSprite);
    void Update() override;

    // "current/max", each rounded to the nearest integer with halves to the even one.
    static std::string HealthText(float current, float max);
};

#pragma once
#include <memory>
#include <vector>

#include "platform/runtime/Component.h"

namespace engine {
struct Sprite;
class SpriteRenderer;
}
class HitEffect;

// The shield of the Anti-Arrow Shield gadget: a few hit points that enemy arrows take instead
// of the castle. Shown only while the shield is up; every activation refills it.
class AntiArrowGadget : public engine::Component {
public:
    // Entry n pictures n remaining points (n = 0 to 3).
    std::vector<std::shared_ptr<engine::Sprite>> healthSprites;
    int health = 3;
    int currentHealth = 0;
    HitEffect* hitEffect = nullptr;
    engine::SpriteRenderer* healthBarSpriteRenderer = nullptr;

    void OnEnable() override { InitProperties(); }
    void InitProperties();
    void TakeDamage();
    void UpdateHealthBar();
    int GetCurrentHealth() const { return currentHealth; }
};

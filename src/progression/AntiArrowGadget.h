#pragma once
#include <algorithm>
#include <memory>
#include <vector>

#include "core/SettingsTable.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"

namespace engine {
struct Sprite;
class SpriteRenderer;
}
class HitEffect;

// The shield's designer settings (the "effects.shield" object of content/progression/gadgets.json).
struct AntiArrowSettings {
    engine::Vec2 position;
    int health = 3;
    SpriteRef sprite{"shield_dome"};  // "" for none: the health picture is the dome
    std::vector<SpriteRef> healthSprites;  // entry n pictures n remaining points (n = 0 to 3)

    static constexpr auto Fields() {
        using namespace settings;
        using S = AntiArrowSettings;
        return Table(Key("position", &S::position).Optional(), Key("health", &S::health).Above(0),
                     Key("sprite", &S::sprite).Optional(), Key("healthSprites", &S::healthSprites).Count(0, 4));
    }
    static void Check(const AntiArrowSettings& s, settings::Checker& check) {
        const size_t needed = static_cast<size_t>(std::min(s.health, 3)) + 1;
        check.Check(s.healthSprites.size() >= needed, "healthSprites",
                    "must picture every count of points from 0 up to the smaller of health and 3");
    }
};

// The shield of the Anti-Arrow Shield gadget: a few hit points that enemy arrows take instead
// of the castle. Shown only while the shield is up; every activation refills it.
class AntiArrowGadget : public engine::Component {
public:
    const AntiArrowSettings* settings = settings::Defaults<AntiArrowSettings>();
    int currentHealth = 0;
    HitEffect* hitEffect = nullptr;
    engine::SpriteRenderer* healthBarSpriteRenderer = nullptr;

    void OnEnable() override { InitProperties(); }
    void InitProperties();
    void TakeDamage();
    void UpdateHealthBar();
    int GetCurrentHealth() const { return currentHealth; }
};

#pragma once
#include "core/SettingsTable.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"

namespace engine {
class ParticleSystem;
}

// The blood burst's designer settings (the "bloodSpray" object of
// content/progression/progression.json), which its template gives its particle system.
struct BloodSpraySettings {
    float duration = 0.6f;
    SpriteRef sprite{"blood_spray"};
    int burstCount = 16;  // drops in one spray
    engine::Color color{0.7f, 0.05f, 0.05f, 1};

    static constexpr auto Fields() {
        using namespace settings;
        using S = BloodSpraySettings;
        return Table(Key("duration", &S::duration).Optional().Above(0), Key("sprite", &S::sprite).Optional(),
                     // Each drop is drawn every frame of the spray.
                     Key("burstCount", &S::burstCount).Optional().Between(0, 1000), Key("color", &S::color).Optional());
    }
};

// The pooled blood burst of a kill: it deactivates itself after its particle system's duration
// (read once at creation), counted only while the game is in play.
class BloodSpray : public engine::Component {
public:
    engine::ParticleSystem* bloodSprayParticle = nullptr;
    float particleDuration = 0;
    float particleTimer = 0;

    void Awake() override;
    void OnEnable() override { particleTimer = particleDuration; }
    void Update() override;

private:
    void DisableObject();
};

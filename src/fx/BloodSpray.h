#pragma once
#include "core/SettingsTable.h"
#include "platform/render/ParticleSystem.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"

// The blood burst's designer settings (the "bloodSpray" object of
// content/progression/progression.json): its picture and what its particle system emits, held
// by every pooled spray's particle system. The drops fly out at once and each lives as long as
// the spray.
struct BloodSpraySettings {
    SpriteRef sprite{"blood_spray"};
    engine::ParticleSettings burst{
        .duration = 0.6f, .startColor = {0.7f, 0.05f, 0.05f, 1}, .lifetimeIsDuration = true, .burstCount = 16};

    static constexpr auto Fields() {
        using namespace settings;
        using S = BloodSpraySettings;
        return Table(Key("duration", +[](S& s) -> float& { return s.burst.duration; }).Optional().Above(0),
                     Key("sprite", &S::sprite).Optional(),
                     // Each drop is drawn every frame of the spray.
                     Key("burstCount", +[](S& s) -> int& { return s.burst.burstCount; }).Optional().Between(0, 1000),
                     Key("color", +[](S& s) -> engine::Color& { return s.burst.startColor; }).Optional());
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

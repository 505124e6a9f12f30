#pragma once
#include "platform/runtime/Component.h"

namespace engine {
class ParticleSystem;
}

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

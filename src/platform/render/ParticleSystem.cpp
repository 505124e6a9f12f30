/*
 * Simulates particles on the CPU: Play starts a run with a burst, and each Simulate moves and
 * expires the live particles before emitting what the rate owes. `emitting` says whether new ones
 * may come, while `playing` lasts until the remaining ones have died. Each instance is listed in a
 * shared registry from construction to destruction, whether enabled or not.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/render/WorldRenderer.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Time.h"

namespace engine {

namespace {
const ParticleSettings kDefaultSettings{};

std::vector<ParticleSystem*>& Registry() {
    static std::vector<ParticleSystem*> all;
    return all;
}
} // namespace

ParticleSystem::ParticleSystem() : settings(&kDefaultSettings), serial(WorldRenderer::NextSerial()) { Registry().push_back(this); }

ParticleSystem::~ParticleSystem() {
    auto& all = Registry();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

const std::vector<ParticleSystem*>& ParticleSystem::All() { return Registry(); }

void ParticleSystem::OnEnable() {
    if (settings->playOnAwake) Play();
}

void ParticleSystem::OnDisable() { Stop(true); }

void ParticleSystem::Update() { Simulate(Time::deltaTime()); }

void ParticleSystem::Play() {
    if (emitting) return;
    playing = emitting = true;
    elapsed = 0;
    emitDebt = 0;
    Emit(settings->burstCount);
}

void ParticleSystem::Stop(bool clear) {
    emitting = false;
    playing = !clear && !particles.empty();
    if (clear) Clear();
}

void ParticleSystem::Clear() { particles.clear(); }

void ParticleSystem::Emit(int count) {
    if (!gameObject) return;
    Vec2 origin = transform().Position().XY();
    const float lifetime = settings->lifetimeIsDuration ? settings->duration : settings->startLifetime;
    // At the cap the rest of the request is dropped, not owed for later.
    for (int i = 0; i < count && static_cast<int>(particles.size()) < settings->maxParticles; ++i) {
        Vec2 dir = Random::InsideUnitCircle();
        float length = dir.Magnitude();
        // A draw too near the centre has no usable direction, so it goes straight up instead of
        // dividing by almost zero.
        dir = length > 1e-4f ? dir * (1.0f / length) : Vec2{0, 1};
        particles.push_back({origin, dir * settings->startSpeed, 0, lifetime});
    }
}

void ParticleSystem::Simulate(float dt) {
    if (!playing) return;
    for (auto& p : particles) {
        p.position = p.position + p.velocity * dt;
        p.age += dt;
    }
    particles.erase(std::remove_if(particles.begin(), particles.end(), [](const Particle& p) { return p.age >= p.lifetime; }),
                    particles.end());
    if (emitting) {
        const float duration = settings->duration;
        elapsed += dt;
        float emitTime = dt;
        if (elapsed >= duration) {
            if (settings->looping && duration > 0) {
                elapsed = std::fmod(elapsed, duration);
                // One burst per step, even when dt spans several durations.
                Emit(settings->burstCount);
            } else {
                // Only the part of the step inside the duration emits: with duration 1, elapsed
                // 0.9 and dt 0.25, emitTime is 0.10.
                emitTime -= elapsed - duration;
                elapsed = duration;
                emitting = false;
            }
        }
        emitDebt += settings->rateOverTime * std::max(0.0f, emitTime);
        // At 10 per second and dt 0.25 the debt is 2.5: two are emitted and 0.5 carries over.
        int due = static_cast<int>(emitDebt);
        emitDebt -= static_cast<float>(due);
        Emit(due);
    }
    if (!emitting && particles.empty()) playing = false;
}

} // namespace engine

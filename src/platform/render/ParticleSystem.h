#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"

namespace engine {

// What a particle system emits and how it looks: held by the system, owned by whoever built it
// (a game's content, a test), so that one set of values serves every copy of a pooled effect.
struct ParticleSettings {
    float duration = 1;  // seconds
    bool looping = false;
    bool playOnAwake = true;  // starts each time the object is activated
    Color startColor{1, 1, 1, 1};
    float startLifetime = 0.5f;        // seconds
    bool lifetimeIsDuration = false;   // each particle lives the system's duration instead
    float startSpeed = 3;              // world units per second, in a random direction
    float startSize = 0.1f;            // world units, the side of the square
    int burstCount = 10;
    float rateOverTime = 0;  // particles per second
    int maxParticles = 200;
    bool fadeOut = true;  // alpha falls to 0 over a particle's life
};

// A small emitter of flat-coloured square particles, simulated in world space on scaled time.
// It emits `burstCount` particles when it starts playing and `rateOverTime` per second while
// its duration runs; a looping system starts its duration over.
class ParticleSystem : public Component {
public:
    struct Particle {
        Vec2 position;
        Vec2 velocity;
        float age = 0;
        float lifetime = 1;
    };

    ParticleSystem();
    ~ParticleSystem() override;

    // Never null: the defaults until the builder sets its own, before the object wakes.
    const ParticleSettings* settings;
    std::string sortingLayerName = "Effects";
    int sortingOrder = 0;

    // Playing: emitting, or not yet finished showing what it emitted.
    bool isPlaying() const { return playing; }
    bool isEmitting() const { return emitting; }
    float time() const { return elapsed; }
    void Play();
    // Stops emitting; particles already out live their lives unless `clear`.
    void Stop(bool clear = false);
    void Clear();
    // Advances by dt seconds; Update calls it with the scaled frame time.
    void Simulate(float dt);

    const std::vector<Particle>& Particles() const { return particles; }
    uint64_t CreationSerial() const { return serial; }
    static const std::vector<ParticleSystem*>& All();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Emit(int count);

    std::vector<Particle> particles;
    float elapsed = 0;
    float emitDebt = 0;  // fractional particles owed by the rate
    bool playing = false;
    bool emitting = false;
    uint64_t serial;
};

} // namespace engine

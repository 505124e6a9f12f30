#pragma once
#include <cstdint>
#include <memory>

#include "platform/runtime/Math.h"

namespace engine {

// Where random numbers come from; tests put a scripted source in its place.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual int Range(int minInclusive, int maxExclusive) = 0;
    virtual float Range(float minInclusive, float maxInclusive) = 0;
    virtual float Value() = 0;  // [0, 1], both ends included
    virtual Vec2 InsideUnitCircle() = 0;
};

class SeededRandomSource : public RandomSource {
public:
    explicit SeededRandomSource(uint64_t seed);
    int Range(int minInclusive, int maxExclusive) override;
    float Range(float minInclusive, float maxInclusive) override;
    float Value() override;
    Vec2 InsideUnitCircle() override;

private:
    uint64_t Next();
    uint64_t state;
};

// The one random source of the game.
class Random {
public:
    static void InitState(uint64_t seed);
    static void SetSource(std::unique_ptr<RandomSource> source);
    static RandomSource& Source();

    // An empty range (max <= min) returns min, as the engine this replaces did.
    static int Range(int minInclusive, int maxExclusive) { return Source().Range(minInclusive, maxExclusive); }
    static float Range(float minInclusive, float maxInclusive) { return Source().Range(minInclusive, maxInclusive); }
    static float Value() { return Source().Value(); }
    static Vec2 InsideUnitCircle() { return Source().InsideUnitCircle(); }
};

} // namespace engine

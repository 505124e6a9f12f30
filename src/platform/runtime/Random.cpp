/*
 * Produces repeatable random numbers from one 64-bit state and holds the source behind Random's
 * static calls. The same seed gives the same values only for the same sequence of calls, so an
 * added draw shifts those after it. Replacing the source destroys the old one, so a reference from
 * Source must not be kept across that.
 */
#include "platform/runtime/Random.h"

#include <cmath>

namespace engine {

SeededRandomSource::SeededRandomSource(uint64_t seed) : state(seed) {}

// splitmix64: small, fast and the same on every platform, so replays are portable.
uint64_t SeededRandomSource::Next() {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

int SeededRandomSource::Range(int minInclusive, int maxExclusive) {
    // Returns before calling Next, so an empty range uses up no draw.
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened before subtracting, because a span such as INT_MIN to INT_MAX overflows an int.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(minInclusive + static_cast<int64_t>(Next() % span));
}

float SeededRandomSource::Value() {
    // 24 bits over 2^24 - 1 so that both 0 and 1 can come out.
    return static_cast<float>(Next() >> 40) / static_cast<float>((1u << 24) - 1);
}

float SeededRandomSource::Range(float minInclusive, float maxInclusive) {
    float v = minInclusive + (maxInclusive - minInclusive) * Value();
    // Rounding can carry v slightly past a bound; reversed bounds are left unclamped.
    if (maxInclusive >= minInclusive) return std::fmin(std::fmax(v, minInclusive), maxInclusive);
    return v;
}

Vec2 SeededRandomSource::InsideUnitCircle() {
    // Points in the corners of the square are drawn again, so the number of draws used varies.
    for (;;) {
        float x = Value() * 2.0f - 1.0f;
        float y = Value() * 2.0f - 1.0f;
        if (x * x + y * y <= 1.0f) return {x, y};
    }
}

namespace {
std::unique_ptr<RandomSource>& Current() {
    static std::unique_ptr<RandomSource> source = std::make_unique<SeededRandomSource>(0x5EEDu);
    return source;
}
} // namespace

void Random::InitState(uint64_t seed) { Current() = std::make_unique<SeededRandomSource>(seed); }
void Random::SetSource(std::unique_ptr<RandomSource> source) {
    Current() = source ? std::move(source) : std::make_unique<SeededRandomSource>(0x5EEDu);
}
RandomSource& Random::Source() { return *Current(); }

} // namespace engine

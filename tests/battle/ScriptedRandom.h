#pragma once
#include <deque>
#include <optional>

#include <gtest/gtest.h>

#include "platform/runtime/Random.h"

// Hands out the values a test scripts, in order; running dry fails the test, unless the test
// names what every further draw gives (it does not care about those draws).
class ScriptedRandom : public engine::RandomSource {
public:
    std::deque<float> values;
    std::deque<int> integers;
    std::optional<float> whenDry;
    std::optional<int> integerWhenDry;
    int valuesDrawn = 0, integersDrawn = 0;

    int Range(int minInclusive, int maxExclusive) override {
        ++integersDrawn;
        if (integers.empty()) {
            if (!integerWhenDry) ADD_FAILURE() << "the scripted random source ran out of integers";
            return integerWhenDry.value_or(minInclusive);
        }
        int v = integers.front();
        integers.pop_front();
        return v < minInclusive ? minInclusive : (v >= maxExclusive ? maxExclusive - 1 : v);
    }
    float Range(float a, float b) override { return a + (b - a) * Value(); }
    float Value() override {
        ++valuesDrawn;
        if (values.empty()) {
            if (!whenDry) ADD_FAILURE() << "the scripted random source ran out of values";
            return whenDry.value_or(0.5f);
        }
        float v = values.front();
        values.pop_front();
        return v;
    }
    engine::Vec2 InsideUnitCircle() override { return {0, 0}; }
};

// Installs a scripted source for the life of the test and puts a seeded one back after.
struct ScriptedRandomScope {
    ScriptedRandom* source;
    ScriptedRandomScope() {
        auto owned = std::make_unique<ScriptedRandom>();
        source = owned.get();
        engine::Random::SetSource(std::move(owned));
    }
    ~ScriptedRandomScope() { engine::Random::InitState(1); }
};

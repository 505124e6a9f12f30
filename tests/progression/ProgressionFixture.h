#pragma once
#include <gtest/gtest.h>

#include "battle/CastleController.h"
#include "battle/ObjectPooler.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Time.h"
#include "scenes/GameContent.h"
#include "scenes/ProgressionTemplates.h"

// A runtime ticked at a fixed frame time, the progression content with its declared defaults
// (sprites are placeholders) and helpers for the pools the managers draw from.
class ProgressionTest : public ::testing::Test {
protected:
    GameContent content;
    CastleSettings castleSettings;  // of the castle MakeCastle builds; outlives it
    engine::Runtime rt;
    static constexpr double kDt = 0.125;  // exact in binary, so timers land on frame edges

    void SetUp() override {
        engine::Random::InitState(7);
        engine::Time::SetTimeScale(1);
    }
    void TearDown() override { engine::Time::SetTimeScale(1); }

    void Frames(int n, double dt = kDt) {
        for (int i = 0; i < n; ++i) rt.Tick(dt);
    }
    // Runs frames until `seconds` of frame time have passed.
    void Seconds(double seconds) { Frames(static_cast<int>(seconds / kDt + 0.5)); }

    // An object pool with the progression rows only, `size` copies each, never growing.
    ObjectPooler* Pool(int size) {
        engine::BuildScope scope;
        auto* pooler = engine::CreateObject("ObjectPooler")->AddComponent<ObjectPooler>();
        for (ObjectPoolItem item : ProgressionPoolItems(content)) {
            item.pool = {size, false};
            pooler->itemsToPool.push_back(item);
        }
        return pooler;
    }

    // A castle of 100 health whose damage over time does not come within a test. It reads the
    // other castle settings when it starts: set them before.
    CastleController* MakeCastle() {
        engine::BuildScope scope;
        auto* castle = engine::CreateObject("Castle")->AddComponent<CastleController>();
        castle->settings = &castleSettings;
        castleSettings.baseHealth = 100;
        castleSettings.damageOvertimeTimeInterval = 100;
        return castle;
    }

    template <class T>
    T* Make(const char* name) {
        engine::BuildScope scope;
        return engine::CreateObject(name)->AddComponent<T>();
    }
};

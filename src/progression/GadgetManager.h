#pragma once
#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"
#include "platform/runtime/Ref.h"

// Gadgets and their slots, reached through `instance`.
class GadgetManager : public engine::Component {
public:
    static inline engine::Ref<GadgetManager> instance;
    float ConvertCallForAidEnemySpawnModifier(float amount) const { return amount; }
    bool HasEmptySlot() const { return false; }
    void UseBloodthirstGadget(engine::Vec2 /*worldPosition*/) {}
    bool IsUnderAntiArrowShieldGadgetEffect() const { return false; }
    void DamageAntiArrowShield() {}
    bool IsUnderBelowZeroGadgetEffect() const { return false; }
};

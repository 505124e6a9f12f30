#pragma once
#include <vector>

#include "core/Enums.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"
#include "platform/runtime/Ref.h"

// Gadgets and their slots, reached through `instance`.
struct GadgetData;

class GadgetManager : public engine::Component {
public:
    static inline engine::Ref<GadgetManager> instance;
    float ConvertCallForAidEnemySpawnModifier(float amount) const { return amount; }
    std::vector<const GadgetData*> RandomizeGadgetOptions() { return {}; }
    void EnableGadget(GadgetType /*gadget*/, const GadgetData* /*gadgetData*/) {}
    bool HasEmptySlot() const { return false; }
    void UseBloodthirstGadget(engine::Vec2 /*worldPosition*/) {}
    bool IsUnderAntiArrowShieldGadgetEffect() const { return false; }
    void DamageAntiArrowShield() {}
    bool IsUnderBelowZeroGadgetEffect() const { return false; }
};

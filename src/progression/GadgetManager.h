#pragma once
#include <memory>
#include <vector>

#include "core/Enums.h"
#include "core/SettingsTable.h"
#include "progression/AntiArrowGadget.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"
#include "platform/runtime/Ref.h"

namespace engine {
class GameObject;
struct Sprite;
}
struct GadgetData;
class GadgetSlot;

// The gadgets' effects as the designer sets them (the "effects" object of
// content/progression/gadgets.json).
struct GadgetEffectSettings {
    float enemySpawnModifier = 0;  // the fraction of the enemy chance Call for Aid cuts
    SpriteRef sheepSprite{"sheep"};
    engine::Vec2 callForAidPosition;  // where its banner shows
    SpriteRef belowZeroFillSprite, belowZeroBackgroundSprite, belowZeroFrameSprite;
    AntiArrowSettings shield;

    static constexpr auto Fields() {
        using namespace settings;
        using S = GadgetEffectSettings;
        return Table(Key("enemySpawnModifier", &S::enemySpawnModifier).Between(0, 1),
                     Key("sheepSprite", &S::sheepSprite).Optional(),
                     Key("callForAidPosition", &S::callForAidPosition).Optional(),
                     Key("belowZeroFillSprite", &S::belowZeroFillSprite).Optional(),
                     Key("belowZeroBackgroundSprite", &S::belowZeroBackgroundSprite).Optional(),
                     Key("belowZeroFrameSprite", &S::belowZeroFrameSprite).Optional(), Key("shield", &S::shield));
    }
};

// The run's gadgets: the pool still on offer, the random offer of two after a boss, the HUD
// slots they fill, and their endless effect cycles (each an active phase and a cooldown, in
// scaled time), except Bloodthirst, which acts on every enemy kill.
class GadgetManager : public engine::Component {
public:
    static inline engine::Ref<GadgetManager> instance;

    std::vector<const GadgetData*> gadgetsPool;  // a granted gadget leaves it
    std::vector<GadgetSlot*> gadgetSlots;        // filled in this order
    bool hasCallForAidGadget = false;
    bool hasBloodthirstGadget = false;
    bool hasSheepManiaGadget = false;
    bool hasAntiArrowShieldGadget = false;
    bool hasBelowZeroGadget = false;
    bool isUnderCallForAidGadgetEffect = false;
    const GadgetEffectSettings* settings = settings::Defaults<GadgetEffectSettings>();
    engine::GameObject* callForAidGadget = nullptr;  // shown during Call for Aid's active phase
    bool isUnderAntiArrowShieldGadgetEffect = false;
    AntiArrowGadget* antiArrowGadget = nullptr;
    bool isUnderBelowZeroGadgetEffect = false;

    void Awake() override { instance = this; }

    // Two distinct gadgets of the pool in drawing order (fewer when fewer are left); the list is
    // this manager's own, good until the next call.
    const std::vector<const GadgetData*>& RandomizeGadgetOptions();
    // Fills the first free slot, takes the gadget out of the pool and starts its effect.
    void EnableGadget(GadgetType gadget, const GadgetData* gadgetData);
    // A free slot and something left to put in it: only then may a boss open the offer.
    bool HasEmptySlot() const;

    engine::Sequence EnableCallForAid(const GadgetData* gadgetData);
    engine::Sequence EnableSheepMania(const GadgetData* gadgetData);
    engine::Sequence EnableAntiArrowShield(const GadgetData* gadgetData);
    engine::Sequence EnableBelowZero(const GadgetData* gadgetData);
    void EnableBloodthirst(const GadgetData* gadgetData);

    float ConvertCallForAidEnemySpawnModifier(float amount) const;
    void UseBloodthirstGadget(engine::Vec2 position);
    void DamageAntiArrowShield();
    bool IsUnderAntiArrowShieldGadgetEffect() const { return isUnderAntiArrowShieldGadgetEffect; }
    bool IsUnderBelowZeroGadgetEffect() const { return isUnderBelowZeroGadgetEffect; }

private:
    std::vector<size_t> offerCandidates;  // RandomizeGadgetOptions' storage, reused
    std::vector<const GadgetData*> offer;
    void AddGadgetToSlot(const GadgetData* gadgetData);
};

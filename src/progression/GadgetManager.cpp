/*
 * Draws the gadget offer, puts the chosen gadget in a slot and runs its effect. A choice arrives
 * through GadgetData::ExecuteGadget at EnableGadget, which fills a slot, shrinks the pool and, for
 * all but Bloodthirst, starts a coroutine. Those loops have no exit; except for Sheep Mania's,
 * they publish their active phase through a flag that other methods read. The shield's active
 * phase is ended by DamageAntiArrowShield rather than by time. Bloodthirst only sets a flag, which
 * UseBloodthirstGadget tests.
 */
#include "progression/GadgetManager.h"

#include <algorithm>

#include "battle/CastleController.h"
#include "battle/CharacterBrain.h"
#include "battle/ObjectPooler.h"
#include "battle/QueueController.h"
#include "fx/AudioManager.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Random.h"
#include "progression/AntiArrowGadget.h"
#include "progression/GadgetData.h"
#include "progression/GadgetSlot.h"
#include "ui/CanvasManager.h"
#include "ui/CastleHealthBar.h"

const std::vector<const GadgetData*>& GadgetManager::RandomizeGadgetOptions() {
    // Indices are drawn instead of gadgets so that the pool itself stays untouched until one is
    // granted. They are rebuilt on every call because granting shifts the pool's positions.
    std::vector<size_t>& candidates = offerCandidates;
    candidates.clear();
    for (size_t i = 0; i < gadgetsPool.size(); ++i) candidates.push_back(i);
    std::vector<const GadgetData*>& result = offer;
    result.clear();
    // With fewer than two left, the offer holds what there is.
    while (result.size() < 2 && !candidates.empty()) {
        // The upper bound must be exclusive, since j is used as an index. Erasing the drawn index
        // prevents a repeat: from 0,1,2,3 a draw of j=1 takes gadget 1 and leaves 0,2,3, so a
        // second j=1 takes gadget 2.
        const int j = engine::Random::Range(0, static_cast<int>(candidates.size()));
        result.push_back(gadgetsPool[candidates[static_cast<size_t>(j)]]);
        candidates.erase(candidates.begin() + j);
    }
    static const std::string unnamed;
    for (const GadgetData* g : result) engine::Log::Info(g ? g->gadgetName : unnamed);
    return result;
}

void GadgetManager::AddGadgetToSlot(const GadgetData* gadgetData) {
    for (GadgetSlot* slot : gadgetSlots) {
        // A slot counts as free while it has no record. If none is free the loop places nothing,
        // but the gadget still leaves the pool below.
        if (slot && !slot->GetData()) {
            slot->SetData(gadgetData);
            break;
        }
    }
    auto it = std::find(gadgetsPool.begin(), gadgetsPool.end(), gadgetData);
    if (it != gadgetsPool.end()) gadgetsPool.erase(it);
}

// Each call starts another endless loop, so a second call for the same gadget would have two loops
// driving the same flags. Removal from the pool keeps a granted gadget out of later offers.
void GadgetManager::EnableGadget(GadgetType gadget, const GadgetData* gadgetData) {
    AddGadgetToSlot(gadgetData);
    if (!gadgetData) return;  // nothing to time the effect by
    switch (gadget) {
    case GadgetType::CallForAid: StartCoroutine(EnableCallForAid(gadgetData)); break;
    case GadgetType::SheepMania: StartCoroutine(EnableSheepMania(gadgetData)); break;
    case GadgetType::AntiArrowShield: StartCoroutine(EnableAntiArrowShield(gadgetData)); break;
    case GadgetType::BelowZero: StartCoroutine(EnableBelowZero(gadgetData)); break;
    case GadgetType::Bloodthirst: EnableBloodthirst(gadgetData); break;
    default: break;
    }
}

bool GadgetManager::HasEmptySlot() const {
    if (gadgetsPool.empty()) return false;  // nothing left to offer: the boss drops gold
    return std::any_of(gadgetSlots.begin(), gadgetSlots.end(), [](const GadgetSlot* s) { return s && !s->GetData(); });
}

// The active phase comes first, so the effect starts as soon as the gadget is granted. With an
// effect of 10 and a cooldown of 20 it is on from 0 to 10 and again from 30 to 40. The record is
// read in every cycle and must outlive the coroutine.
engine::Sequence GadgetManager::EnableCallForAid(const GadgetData* gadgetData) {
    hasCallForAidGadget = true;
    for (;;) {
        isUnderCallForAidGadgetEffect = true;
        if (callForAidGadget) callForAidGadget->SetActive(true);
        PlayGameSound(AudioType::WarTrumpet);
        co_await engine::WaitSeconds{gadgetData->effectDuration};
        isUnderCallForAidGadgetEffect = false;
        if (callForAidGadget) callForAidGadget->SetActive(false);
        co_await engine::WaitSeconds{gadgetData->cooldownDuration};
    }
}

engine::Sequence GadgetManager::EnableSheepMania(const GadgetData* gadgetData) {
    hasSheepManiaGadget = true;
    for (;;) {
        if (QueueController::instance) {
            // A copy: nothing here changes the queue, but the walk must not depend on that. Its
            // storage is kept from one cycle to the next.
            static std::vector<CharacterBrain*> queue;
            // The shared buffer is filled and walked without a co_await in between, so no other
            // coroutine can change it midway. Characters that join the queue later wait for the
            // next cycle.
            queue = QueueController::instance->GetCharactersQueue();
            for (CharacterBrain* character : queue)
                if (character) character->EnableSheepMode(settings->sheepSprite.sprite);
        }
        PlayGameSound(AudioType::Sheep);
        co_await engine::WaitSeconds{gadgetData->cooldownDuration};
    }
}

// The effect duration plays no part here. The loop checks the flag once a frame, and the cooldown
// begins only after a hit has cleared it.
engine::Sequence GadgetManager::EnableAntiArrowShield(const GadgetData* gadgetData) {
    hasAntiArrowShieldGadget = true;
    for (;;) {
        isUnderAntiArrowShieldGadgetEffect = true;
        if (antiArrowGadget) antiArrowGadget->gameObject->SetActive(true);
        PlayGameSound(AudioType::AntiArrowShield);
        while (isUnderAntiArrowShieldGadgetEffect) co_await engine::NextFrame{};
        co_await engine::WaitSeconds{gadgetData->cooldownDuration};
    }
}

engine::Sequence GadgetManager::EnableBelowZero(const GadgetData* gadgetData) {
    hasBelowZeroGadget = true;
    for (;;) {
        isUnderBelowZeroGadgetEffect = true;
        CastleHealthBar* bar = CanvasManager::instance ? CanvasManager::instance->castleHealthBar : nullptr;
        if (bar)
            bar->SetBelowZeroGadgetEffect(true, settings->belowZeroFillSprite, settings->belowZeroBackgroundSprite,
                                          settings->belowZeroFrameSprite);
        PlayGameSound(AudioType::Freeze);
        co_await engine::WaitSeconds{gadgetData->effectDuration};
        isUnderBelowZeroGadgetEffect = false;
        // Looked up again because the canvas or its bar may have changed during the wait; the
        // earlier pointer could be stale.
        bar = CanvasManager::instance ? CanvasManager::instance->castleHealthBar : nullptr;
        if (bar)
            bar->SetBelowZeroGadgetEffect(false, settings->belowZeroFillSprite, settings->belowZeroBackgroundSprite,
                                          settings->belowZeroFrameSprite);
        co_await engine::WaitSeconds{gadgetData->cooldownDuration};
    }
}

void GadgetManager::EnableBloodthirst(const GadgetData* /*gadgetData*/) { hasBloodthirstGadget = true; }

float GadgetManager::ConvertCallForAidEnemySpawnModifier(float amount) const {
    // With a modifier of 0.3, an amount of 50 becomes 35 during the active phase. The settings
    // keep the modifier between 0 and 1, so the factor cannot turn negative.
    return isUnderCallForAidGadgetEffect ? (1.0f - settings->enemySpawnModifier) * amount : amount;
}

void GadgetManager::UseBloodthirstGadget(engine::Vec2 position) {
    if (!hasBloodthirstGadget) return;
    engine::GameObject* spray =
        ObjectPooler::instance ? ObjectPooler::instance->GetPooledObject(ObjectID::BloodSpray) : nullptr;
    if (spray) {
        // Placed before activation, so the pooled spray does not appear where it was last used.
        // The castle is healed even when no spray is available.
        spray->transform.SetPosition({position.x, position.y, 0});
        spray->SetActive(true);
    }
    if (CastleController::instance) CastleController::instance->HealCastle(2.0f);
}

void GadgetManager::DamageAntiArrowShield() {
    if (!antiArrowGadget) {
        // No shield object in the scene: the first hit takes the shield down.
        isUnderAntiArrowShieldGadgetEffect = false;
        return;
    }
    antiArrowGadget->TakeDamage();
    if (antiArrowGadget->GetCurrentHealth() <= 0) {
        // Clearing the flag releases the waiting loop in EnableAntiArrowShield into its cooldown;
        // hiding the object alone would leave it waiting.
        isUnderAntiArrowShieldGadgetEffect = false;
        antiArrowGadget->gameObject->SetActive(false);
    }
}

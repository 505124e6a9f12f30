/*
 * Keeps the castle's health and sends each change of it to the health bar. Start copies the base
 * settings and starts the over-time loop, whose ticks go through the same DamageCastle as hits but
 * skip defense and the hit effects. A fall sets a flag that turns further damage away until Revive
 * clears it. Upgrades recompute their number from the base setting, so repeated calls do not
 * compound.
 */
#include "battle/CastleController.h"

#include "battle/WeaponBrain.h"
#include "core/GameManager.h"
#include "fx/HitEffect.h"
#include "fx/ShakeRectTransform.h"
#include "platform/render/Animator.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Time.h"
#include "progression/GadgetManager.h"
#include "progression/MoraleManager.h"
#include "progression/UpgradeManager.h"
#include "ui/CanvasManager.h"
#include "ui/CastleHealthBar.h"

namespace {
// Without an upgrade manager in the scene, values stand as given.
float Converted(UpgradeType type, float value) {
    return UpgradeManager::instance ? UpgradeManager::instance->GetUpgradeConvertedValue(type, value) : value;
}
} // namespace

void CastleController::InitProperties() {
    health = settings->baseHealth;
    damage = settings->baseDamage;
    defense = settings->baseDefense;
    repairModifier = settings->baseRepairModifier;
    damageTakenOvertime = settings->baseDamageTakenOvertime;
    UpdateHealth(false);
    StartCoroutine(TakeDamageOvertime());
}

void CastleController::DamageCastle(float amount, bool isOvertimeDamage) {
    if (isCastleDestroyed) return;
    if (!isOvertimeDamage) {
        // Defense is a flat cut: against defense 3 a hit of 10 takes 7, and a hit of 3 ends here
        // without shake or flash.
        amount -= defense;
        if (amount <= 0) return;
        CastleHealthBar* bar = CanvasManager::instance ? CanvasManager::instance->castleHealthBar : nullptr;
        if (bar) {
            if (auto* shake = bar->gameObject->GetComponent<ShakeRectTransform>()) shake->Shake();
            bar->PlayEffect();
        }
        if (hitEffect) hitEffect->PlayHitEffect();
        PlayHitAnimation();
    }
    currentHealth -= amount;
    if (currentHealth <= 0) {
        currentHealth = 0;
        // Set before a panel opens; later damage returns at the top, so one fall opens one panel.
        isCastleDestroyed = true;
        if (CanvasManager::instance) {
            if (hasRevived)
                CanvasManager::instance->EnableGameOverPanel(true);
            else
                CanvasManager::instance->EnableRewardedVideoPanel(true, true);
        }
    }
    UpdateHealthSlider();
}

void CastleController::HealCastle(float amount) {
    currentHealth += Converted(UpgradeType::Healing, amount);
    if (currentHealth > health) currentHealth = health;
    UpdateHealthSlider();
}

void CastleController::Revive() {
    hasRevived = true;
    // Half the maximum is what goes in; HealCastle still converts it by the Healing upgrade and
    // caps the result.
    HealCastle(health * 0.5f);
    isCastleDestroyed = false;
}

void CastleController::UpdateHealth(bool isUpgrading) {
    if (isUpgrading) {
        const float newMaximum = Converted(UpgradeType::CastleHealth, settings->baseHealth);
        // The missing health stays the same: 60 of 100 with a new maximum of 150 becomes 110 of
        // 150.
        currentHealth = (newMaximum - health) + currentHealth;
        health = newMaximum;
    } else {
        currentHealth = health;
    }
    UpdateHealthSlider();
}

void CastleController::UpdateCastleDamage() { damage = Converted(UpgradeType::WeaponDamage, settings->baseDamage); }
void CastleController::UpdateCastleDefense() { defense = Converted(UpgradeType::CastleDefense, settings->baseDefense); }
void CastleController::UpdateCastleRepair() { repairModifier = Converted(UpgradeType::CastleRepair, settings->baseRepairModifier); }

engine::Vec3 CastleController::GetCastleTargetPosition() const {
    return castleTarget ? castleTarget->transform.Position() : transform().Position();
}

void CastleController::ShootAtTarget() {
    if (weapon) weapon->ShootAtTarget();
}

void CastleController::PlayHitAnimation() {
    if (animator) animator->SetTrigger("hit");
}

void CastleController::UpdateHealthSlider() {
    if (CanvasManager::instance && CanvasManager::instance->castleHealthBar)
        CanvasManager::instance->castleHealthBar->UpdateHealthSlider(currentHealth, health);
}

engine::Sequence CastleController::TakeDamageOvertime() {
    for (;;) {
        float timer = settings->damageOvertimeTimeInterval;
        while (timer > 0) {
            // While a condition fails, the timer keeps its remainder instead of starting over.
            const bool counting = GameManager::instance && GameManager::instance->gameState == GameState::InGame &&
                                  !isCastleDestroyed && settings->hasDamageOvertime &&
                                  !(GadgetManager::instance && GadgetManager::instance->IsUnderBelowZeroGadgetEffect());
            if (counting) timer -= engine::Time::deltaTime();
            co_await engine::NextFrame{};
        }
        const float morale = MoraleManager::instance ? MoraleManager::instance->GetMoraleModifier() : 1.0f;
        // With morale 1, repair 0.25 and damage 4 the tick takes 3; at repair 1 it takes nothing.
        DamageCastle(morale * ((1 - repairModifier) * damageTakenOvertime), true);
        // Gives up the frame even with an interval of 0, the struct's default, where the inner
        // loop never waits and this one would spin forever.
        co_await engine::NextFrame{};
    }
}

/*
 * Flies an arrow to the castle one ComputeArcStep a frame, then delivers the hit and deactivates
 * its object. SetProperties belongs before the object is enabled, because OnEnable takes the arc's
 * start from the position it sets.
 */
#include "battle/ArcBullet.h"

#include "battle/ArcStep.h"
#include "battle/CastleController.h"
#include "battle/CharacterWeapon.h"
#include "fx/AudioManager.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Time.h"
#include "progression/GadgetManager.h"

void ArcBullet::SetProperties(float arrowDamage, CharacterWeapon* weapon) {
    damage = arrowDamage;
    characterWeapon = weapon;
    if (weapon) transform().SetPosition(weapon->transform().Position());
}

void ArcBullet::OnEnable() {
    initialPosition = transform().Position();
    // Read once per flight, so the arc keeps its shape while it is followed.
    if (CastleController::instance) targetPosition = CastleController::instance->GetCastleTargetPosition();
    PlayGameSound(AudioType::EnemyArrow);
}

void ArcBullet::Update() {
    const engine::Vec3 position = transform().Position();
    const ArcStep step = ComputeArcStep(position.XY(), initialPosition.XY(), targetPosition.XY(), settings->bulletSpeed,
                                        settings->arcHeight, engine::Time::deltaTime());
    if (step.facing) transform().SetRotationZ(*step.facing);
    transform().SetPosition({step.next.x, step.next.y, position.z});
    // The last step lands exactly on the target, so a tiny threshold is enough.
    if ((targetPosition.XY() - step.next).Magnitude() < distanceThreshold) {
        // A raised shield takes the hit instead of the castle, and the arrow's damage amount is
        // not passed to it.
        if (GadgetManager::instance && GadgetManager::instance->IsUnderAntiArrowShieldGadgetEffect())
            GadgetManager::instance->DamageAntiArrowShield();
        else if (CastleController::instance)
            CastleController::instance->DamageCastle(damage, false);
        DisableObject();
    }
}

void ArcBullet::DisableObject() {
    if (characterWeapon && characterWeapon->IsAlive()) characterWeapon->isAttacking = false;
    gameObject->SetActive(false);
}

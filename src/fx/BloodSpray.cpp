/*
 * Counts a blood burst down and then deactivates its object; enabling it again refills the timer.
 */
#include "fx/BloodSpray.h"

#include "core/GameManager.h"
#include "platform/render/ParticleSystem.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Time.h"

void BloodSpray::Awake() {
    bloodSprayParticle = gameObject->GetComponent<engine::ParticleSystem>();
    // Without a particle system the duration is 0, so the first in-game Update deactivates the
    // object.
    particleDuration = bloodSprayParticle ? bloodSprayParticle->settings->duration : 0;
}

void BloodSpray::Update() {
    if (!GameManager::instance || GameManager::instance->gameState != GameState::InGame) return;
    if (particleTimer > 0) particleTimer -= engine::Time::deltaTime();
    else DisableObject();
}

void BloodSpray::DisableObject() { gameObject->SetActive(false); }

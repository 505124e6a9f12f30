/*
 * Moves a cloud every frame and, while it is past the camera's right bound, counts down the delay
 * before deactivating it. Each enabling refills the delay and draws a new look, so a reused cloud
 * starts afresh.
 */
#include "fx/Cloud.h"

#include "battle/CameraBrain.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Time.h"

void Cloud::Awake() { spriteRenderer = gameObject->GetComponent<engine::SpriteRenderer>(); }

void Cloud::OnEnable() {
    InitProperties();
    RandomizeSprite();
}

void Cloud::RandomizeSprite() {
    const std::vector<SpriteRef>& looks = settings->sprites;
    if (looks.empty() || !spriteRenderer) return;
    const int i = engine::Random::Range(0, static_cast<int>(looks.size()));
    spriteRenderer->sprite = looks[static_cast<size_t>(i)].sprite;
}

void Cloud::Update() {
    Move();
    CheckIfLeftScreen();
}

void Cloud::Move() {
    engine::Transform& t = transform();
    t.SetPosition(t.Position() + t.Right() * (moveSpeed * engine::Time::deltaTime()));
}

void Cloud::CheckIfLeftScreen() {
    // Without a camera the cloud just keeps drifting. If the bound overtakes the cloud again, the
    // countdown pauses and keeps what is left.
    if (!CameraBrain::instance || transform().Position().x <= CameraBrain::instance->GetCameraMaxBounds().x) return;
    currentDelayToDisableTime -= engine::Time::deltaTime();
    if (currentDelayToDisableTime <= 0) DisableObject();
}

void Cloud::DisableObject() { gameObject->SetActive(false); }

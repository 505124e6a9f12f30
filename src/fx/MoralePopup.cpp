/*
 * Lifts an icon straight up by a fixed distance at a steady speed, then switches its object off.
 * Enabling the object works out the target from where it stands at that moment, and each update
 * steps towards it.
 */
#include "fx/MoralePopup.h"

#include <cmath>

#include "platform/render/SpriteRenderer.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Time.h"

void MoralePopup::Awake() { spriteRenderer = gameObject->GetComponent<engine::SpriteRenderer>(); }

void MoralePopup::OnEnable() {
    const engine::Vec3 p = transform().Position();
    targetPosition = {p.x, p.y + animationDistance, 0};
}

void MoralePopup::SetMoraleProperties(bool isMoraleUp, engine::Vec3 startPosition) {
    // Looked up here too, in case Awake has not filled it in yet.
    if (!spriteRenderer) spriteRenderer = gameObject->GetComponent<engine::SpriteRenderer>();
    if (spriteRenderer) spriteRenderer->sprite = (isMoraleUp ? settings->popupUpIcon : settings->popupDownIcon).sprite;
    transform().SetPosition(startPosition);
}

void MoralePopup::Animate() {
    if (!canAnimate) return;
    const engine::Vec3 p = transform().Position();
    const float dx = targetPosition.x - p.x;
    const float dy = targetPosition.y - p.y;
    const float distance = std::sqrt(dx * dx + dy * dy);
    // With the defaults, 1.25 units in 0.5 s is 2.5 units a second, or 0.05 in a 0.02 s frame. A
    // time of zero makes the step the whole distance, so the popup arrives at once.
    const float step = animationTime > 0 ? animationDistance / animationTime * engine::Time::deltaTime() : distance;
    engine::Vec3 next{targetPosition.x, targetPosition.y, 0};
    // A step that would reach or pass the target lands on it instead, which also keeps a zero
    // distance out of the division.
    if (distance > step && distance > 0) next = {p.x + dx / distance * step, p.y + dy / distance * step, 0};
    transform().SetPosition(next);
    if (std::fabs(targetPosition.x - next.x) < distanceThreshold && std::fabs(targetPosition.y - next.y) < distanceThreshold) {
        canAnimate = false;
        transform().SetPosition(targetPosition);
        DisableObject();
    }
}

void MoralePopup::DisableObject() {
    // Armed again before it goes inactive, so the next activation animates.
    canAnimate = true;
    gameObject->SetActive(false);
}

/*
 * Swaps the upgrade button's sprite and swings its scale between 1 and maxSize while it is lit.
 * SetHighlightState starts or stops the swing through canAnimate, and Update advances it frame by
 * frame using animationSpeed and isScalingUp.
 */
#include "ui/HUDUpgradeButton.h"

#include <algorithm>

#include "core/GameManager.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Time.h"
#include "platform/ui/Image.h"

void HUDUpgradeButton::SetHighlightState(bool enable) {
    if (enable) {
        if (buttonImage) buttonImage->sprite = buttonHighlightedSprite;
        // Half the duration goes to each direction: with the defaults, 0.2 / 0.5 gives 0.4 per
        // second.
        animationSpeed = (settings->maxSize - 1) / (settings->animationDuration * 0.5f);
        canAnimate = true;
        if (buttonImage) buttonImage->gameObject->transform.pictureScale = std::max(1.0f, settings->maxSize);
    } else {
        if (buttonImage) buttonImage->sprite = buttonDefaultSprite;
        ResetAnimation();
    }
}

void HUDUpgradeButton::ResetAnimation() {
    if (buttonImage) {
        buttonImage->gameObject->transform.localScale = {1, 1, 1};
        buttonImage->gameObject->transform.pictureScale = 0;
    }
    canAnimate = false;
}

void HUDUpgradeButton::Update() {
    // Outside play the pulse freezes at its current size and goes on from there.
    if (!canAnimate || !buttonImage || !GameManager::instance || GameManager::instance->gameState != GameState::InGame)
        return;
    engine::Vec3& scale = buttonImage->gameObject->transform.localScale;
    const float d = animationSpeed * engine::Time::deltaTime();
    const float s = isScalingUp ? scale.x + d : scale.x - d;
    scale = {s, s, 0};
    // A lit button at rest has isScalingUp false, so its first step drops just below 1 and turns
    // the swing upward.
    if (s >= settings->maxSize)
        isScalingUp = false;
    else if (s <= 1)
        isScalingUp = true;
}

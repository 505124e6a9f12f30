/*
 * Swings the scale between two sizes without end, starting from startingScale at each enable. The
 * direction turns on the frame that finds x at or past a limit; that frame sets the exact limit
 * instead of stepping, so an overshoot is not carried into the next swing.
 */
#include "fx/UIIdleAnimation.h"

#include <algorithm>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Time.h"
#include "platform/ui/RectTransform.h"

void UIIdleAnimation::Awake() { rectTransform = gameObject->GetComponent<engine::ui::RectTransform>(); }

void UIIdleAnimation::OnEnable() { InitProperties(); }

void UIIdleAnimation::InitProperties() {
    // Each way gets half the duration: from 1 to 1.1 in 0.5 s is 0.2 a second.
    animationSpeed = (maxScale.x - startingScale.x) / (animationDuration * 0.5f);
    transform().localScale = {startingScale.x, startingScale.y, 0};
    transform().pictureScale = std::max(startingScale.y, maxScale.y);  // it never rests: made at its largest
    canIncrease = true;
}

void UIIdleAnimation::Update() {
    const float step = animationSpeed * engine::Time::unscaledDeltaTime();
    engine::Vec3& s = transform().localScale;
    if (canIncrease) {
        if (s.x < maxScale.x) {
            s = {s.x + step, s.y + step, 0};
        } else {
            s = {maxScale.x, maxScale.y, 0};
            canIncrease = false;
        }
    } else if (s.x > startingScale.x) {
        s = {s.x - step, s.y - step, 0};
    } else {
        s = {startingScale.x, startingScale.y, 0};
        canIncrease = true;
    }
}

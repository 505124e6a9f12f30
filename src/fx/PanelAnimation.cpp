/*
 * Grows the object's scale from its starting size to its full one, beginning again at each enable.
 * Update adds to the scale until the timer runs out; the frame after that sets the exact final
 * scale, which removes whatever the uneven frame steps left over.
 */
#include "fx/PanelAnimation.h"

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Time.h"
#include "platform/ui/RectTransform.h"

void PanelAnimation::Awake() { rectTransform = gameObject->GetComponent<engine::ui::RectTransform>(); }

void PanelAnimation::OnEnable() { InitProperties(); }

void PanelAnimation::InitProperties() {
    canAnimate = true;
    // From 0.2 to 1 in 0.25 s is 3.2 a second. Update uses this speed, taken from x, for y as
    // well.
    animationSpeed = (maxScale.x - startingScale.x) / animationDuration;
    transform().localScale = {startingScale.x, startingScale.y, 0};
    transform().pictureScale = maxScale.y;  // made once for where it ends, shrunk on the way
    animationTimer = animationDuration;
}

void PanelAnimation::Update() {
    if (!canAnimate) return;
    const float udt = engine::Time::unscaledDeltaTime();
    engine::Vec3& s = transform().localScale;
    if (animationTimer > 0) {
        s = {s.x + animationSpeed * udt, s.y + animationSpeed * udt, 0};
        animationTimer -= udt;
    } else {
        canAnimate = false;
        s = {maxScale.x, maxScale.y, 0};
        transform().pictureScale = 0;
    }
}

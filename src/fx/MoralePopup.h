#pragma once
#include <memory>

#include "core/SettingsTable.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"

namespace engine {
struct Sprite;
class SpriteRenderer;
}

// The morale popup's two icons.
struct MoralePopupSettings {
    SpriteRef popupUpIcon{"morale_up"};
    SpriteRef popupDownIcon{"morale_down"};
};

// The pooled morale arrow: it rises over a character and deactivates itself at the top, which
// returns it to its pool. Its start position must be given before it is activated.
class MoralePopup : public engine::Component {
public:
    const MoralePopupSettings* settings = settings::Defaults<MoralePopupSettings>();
    float animationTime = 0.5f;
    float animationDistance = 1.25f;
    engine::SpriteRenderer* spriteRenderer = nullptr;
    bool canAnimate = true;
    float distanceThreshold = 0.001f;
    engine::Vec3 targetPosition;

    void Awake() override;
    void OnEnable() override;
    void Update() override { Animate(); }

    void SetMoraleProperties(bool isMoraleUp, engine::Vec3 startPosition);

private:
    void Animate();
    void DisableObject();
};

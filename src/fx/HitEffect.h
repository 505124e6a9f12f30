#pragma once
#include "platform/runtime/Component.h"

// The hit flash and the death fade of a sprite.
class HitEffect : public engine::Component {
public:
    void PlayHitEffect() {}
    void PlayDeathEffect() {}
};

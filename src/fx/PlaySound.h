#pragma once
#include "core/Enums.h"
#include "platform/runtime/Component.h"

// Plays one configured sound when a binding (a button's click, say) calls it.
class PlaySound : public engine::Component {
public:
    AudioType audioType = AudioType::ButtonClick;
    void PlayAudio();
};

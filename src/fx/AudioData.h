#pragma once
#include <memory>

#include "core/Enums.h"

namespace engine {
class AudioClip;
}

// Designer record of one sound effect: the clip played for its type, at its volume scale.
struct AudioData {
    std::shared_ptr<engine::AudioClip> audioClip;
    AudioType audioType = AudioType::Coin;
    float volume = 1;
};

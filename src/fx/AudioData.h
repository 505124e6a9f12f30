#pragma once
#include <memory>
#include <string>

#include "core/Enums.h"
#include "core/SettingsTable.h"

namespace engine {
class AudioClip;
}

// Designer record of one sound effect: the clip played for its type, at its volume scale. The
// content file names the clip; the content makes it from the sound file when it is first played.
struct AudioData {
    std::shared_ptr<engine::AudioClip> audioClip;
    AudioType audioType = AudioType::Coin;
    float volume = 1;
    std::string clip;  // the sound's name in sounds/sounds.json

    static constexpr auto Fields() {
        using namespace settings;
        using S = AudioData;
        return Table(Key("audioType", &S::audioType), Key("clip", &S::clip).SoundName(),
                     Key("volume", &S::volume).Optional().Between(0, 1));
    }
};

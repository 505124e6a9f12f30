#pragma once
#include "core/Enums.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

// Sound effects and music, reached through `instance`.
class AudioManager : public engine::Component {
public:
    static inline engine::Ref<AudioManager> instance;
    void PlayAudio(AudioType /*audioType*/) {}
    void SetMusic() { isMusicMuted = !isMusicMuted; }
    void SetAudio() { isSoundEffectMuted = !isSoundEffectMuted; }
    bool IsMusicMuted() const { return isMusicMuted; }
    bool IsSoundEffectMuted() const { return isSoundEffectMuted; }

private:
    bool isMusicMuted = false;
    bool isSoundEffectMuted = false;
};

// Plays a sound when the scene has an audio manager.
inline void PlaySound(AudioType audioType) {
    if (AudioManager::instance) AudioManager::instance->PlayAudio(audioType);
}

#pragma once
#include <memory>
#include <vector>

#include <string>

#include "core/Enums.h"
#include "core/SettingsTable.h"
#include "fx/AudioData.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

namespace engine {
class AudioClip;
class AudioSource;
}

// The music the music source plays.
struct MusicSettings {
    std::string clip = "Music";
    float volume = 0.5f;

    static constexpr auto Fields() {
        using namespace settings;
        return Table(Key("clip", &MusicSettings::clip).Optional().SoundName(),
                     Key("volume", &MusicSettings::volume).Optional().Between(0, 1));
    }
};

// The sound player's designer settings (the "music" and "soundEffects" of content/fx/effects.json).
struct AudioSettings {
    MusicSettings music;
    std::vector<AudioData> soundEffects;  // searched in order: the first record of a type wins
};

// The one sound player of the game; it survives scene loads and a later copy destroys itself.
// Muting only turns a source's volume down: nothing is stopped or skipped, nothing is saved.
class AudioManager : public engine::Component {
public:
    static inline engine::Ref<AudioManager> instance;

    engine::AudioSource* musicAudioSource = nullptr;
    engine::AudioSource* soundEffectAudioSource = nullptr;
    std::shared_ptr<engine::AudioClip> menuMusic;      // kept for the designer; nothing reads it
    std::shared_ptr<engine::AudioClip> gameplayMusic;  // kept for the designer; nothing reads it
    bool isMusicMuted = false;
    bool isSoundEffectMuted = false;
    const AudioSettings* settings = settings::Defaults<AudioSettings>();

    void Awake() override;

    void PlayAudio(AudioType audioType);
    void SetAudio();
    void SetMusic();
    bool IsSoundEffectMuted() const { return isSoundEffectMuted; }
    bool IsMusicMuted() const { return isMusicMuted; }
    void SetAudioPitch(float pitch);
    void PlayMusic() {}  // the music source plays by itself

private:
    const AudioData* GetAudioData(AudioType audioType) const;
};

// Plays a sound when there is an audio manager; the game's cues go through here.
inline void PlayGameSound(AudioType audioType) {
    if (AudioManager::instance) AudioManager::instance->PlayAudio(audioType);
}

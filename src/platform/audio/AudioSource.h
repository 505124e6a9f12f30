#pragma once
#include <memory>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/runtime/Component.h"

namespace engine {

class AudioClip;

// A component that plays clips through the audio system. Play sounds its own clip (and stops
// what it played before); PlayOneShot overlaps whatever sounds and never stops anything. The
// source's volume and mute apply live to every voice it has, one-shots included. Pitch is
// stored for the game to read; playback does not change speed.
class AudioSource : public Component {
public:
    AudioSource();

    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    bool playOnAwake = false;  // plays its clip whenever it becomes active

    float volume() const { return sourceVolume; }
    void SetVolume(float value);  // clamped to [0, 1]
    float pitch() const { return sourcePitch; }
    void SetPitch(float value) { sourcePitch = value; }
    bool mute() const { return isMuted; }
    void SetMute(bool value);

    void Play();
    void Stop();  // stops the clip that Play started; one-shots play on
    void PlayOneShot(const std::shared_ptr<AudioClip>& oneShotClip, float volumeScale = 1.0f);
    // The clip of Play, or any one-shot, is still sounding.
    bool isPlaying() const;

    AudioBackend::SourceId SourceId() const { return id; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    float Gain() const { return isMuted ? 0.0f : sourceVolume; }
    bool CanPlay(const char* operation) const;

    AudioBackend::SourceId id;
    float sourceVolume = 1;
    float sourcePitch = 1;
    bool isMuted = false;
    AudioBackend::VoiceId mainVoice = 0;
    mutable std::vector<AudioBackend::VoiceId> oneShots;
    mutable bool reportedInactive = false;
};

} // namespace engine

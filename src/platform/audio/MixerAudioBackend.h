#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"

struct Mix_Chunk;

namespace engine {

// Sound through SDL_mixer. Every voice, the looping music included, plays on a mixer channel of
// its own, so a one-shot never cuts another; the channel's volume is the source gain times the
// voice's scale and is set again whenever the source's gain changes. A clip still being made
// (AudioClip::IsPending) is not heard as a one-shot; as a loop (the music) it begins once made.
class MixerAudioBackend : public AudioBackend {
public:
    static constexpr int channelCount = 32;

    // Opens the audio device; null, with the reason in `error`, when there is none.
    static std::unique_ptr<MixerAudioBackend> Open(std::string& error);
    ~MixerAudioBackend() override;
    MixerAudioBackend(const MixerAudioBackend&) = delete;
    MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

    std::string Name() const override { return "mixer"; }
    VoiceId Play(SourceId source, float sourceGain, const std::shared_ptr<AudioClip>& clip, float volumeScale,
                 bool loop) override;
    void StopVoice(VoiceId voice) override;
    void StopSource(SourceId source) override;
    void SetSourceGain(SourceId source, float gain) override;
    bool IsVoicePlaying(VoiceId voice) const override;
    void Update(double realSeconds) override;
    // Converts the clip to the device's format now (its chunk).
    void Prepare(const std::shared_ptr<AudioClip>& clip) override;

private:
    MixerAudioBackend() = default;
    struct Voice {
        int channel = -1;
        SourceId source = 0;
        float volumeScale = 1;
        std::shared_ptr<AudioClip> clip;  // kept while it sounds, so its chunk stays valid
    };
    struct CachedChunk {
        std::weak_ptr<AudioClip> clip;
        Mix_Chunk* chunk = nullptr;
    };
    Mix_Chunk* ChunkFor(const std::shared_ptr<AudioClip>& clip);
    VoiceId Start(VoiceId id, SourceId source, const std::shared_ptr<AudioClip>& clip, float volumeScale, bool loop);
    void ApplyVolume(const Voice& voice) const;

    std::map<VoiceId, Voice> voices;
    // Loops asked for while their clip was still being made (SoundWorker).
    struct Waiting {
        VoiceId id = 0;
        SourceId source = 0;
        float volumeScale = 1;
        std::shared_ptr<AudioClip> clip;
    };
    std::vector<Waiting> waiting;
    std::map<SourceId, float> sourceGains;
    std::map<const AudioClip*, CachedChunk> chunks;
    bool reportedFullChannels = false;
};

} // namespace engine

#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class AudioClip;

// Where audio sources send their sound. A voice is one playing clip; it belongs to a source,
// and its loudness is the source's gain times the voice's own scale, read live: changing the
// source's gain changes every voice of it already sounding.
class AudioBackend {
public:
    using VoiceId = uint64_t;  // 0 is never a voice
    using SourceId = uint64_t;

    virtual ~AudioBackend() = default;
    virtual std::string Name() const = 0;

    // Starts the clip; 0 when it could not be started (the caller then has nothing to stop).
    virtual VoiceId Play(SourceId source, float sourceGain, const std::shared_ptr<AudioClip>& clip, float volumeScale,
                         bool loop) = 0;
    virtual void StopVoice(VoiceId voice) = 0;
    virtual void StopSource(SourceId source) = 0;  // every voice of the source
    virtual void SetSourceGain(SourceId source, float gain) = 0;
    virtual bool IsVoicePlaying(VoiceId voice) const = 0;
    // Once per frame with the real time that passed: finished voices are let go.
    virtual void Update(double realSeconds) = 0;
    // A clip that is going to be played, as it is made: a backend that plays from a copy of its
    // own makes that now, not in the middle of play.
    virtual void Prepare(const std::shared_ptr<AudioClip>& clip) { (void)clip; }
    // Whether a clip's samples are ever read. A backend that only keeps time (no sound device, a
    // headless run) is handed clips of the right length with no samples: nothing is made or
    // read from the cache for it.
    virtual bool PlaysSamples() const { return true; }

    // The game's own backend lets a clip's samples go once it has what it plays from (a device's
    // copy; for a game with no device, its length); off by default, so a clip stays playable by
    // another backend.
    void SetReleaseSamples(bool release) { releaseSamples = release; }

protected:
    static VoiceId NextVoiceId();  // unique across backends, so a swap never confuses two voices
    bool releaseSamples = false;
};

} // namespace engine

#pragma once
#include <map>
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace engine {

// Plays nothing, keeps time and writes down every call: the backend of tests and headless runs.
// Voices end when their clip's length has passed on the clock that Update advances.
class NullAudioBackend : public AudioBackend {
public:
    struct Call {
        std::string what;  // "Play", "StopVoice", "StopSource", "SetSourceGain"
        SourceId source = 0;
        VoiceId voice = 0;
        std::string clip;
        float value = 0;  // Play: the volume scale; SetSourceGain: the gain
        bool loop = false;
    };
    struct Voice {
        SourceId source = 0;
        std::string clip;
        float volumeScale = 1;
        bool loop = false;
        double endsAt = 0;  // on the backend's clock
    };

    std::string Name() const override { return "null"; }
    VoiceId Play(SourceId source, float sourceGain, const std::shared_ptr<AudioClip>& clip, float volumeScale,
                 bool loop) override;
    void StopVoice(VoiceId voice) override;
    void StopSource(SourceId source) override;
    void SetSourceGain(SourceId source, float gain) override;
    bool IsVoicePlaying(VoiceId voice) const override;
    void Update(double realSeconds) override;

    const std::vector<Call>& Calls() const { return calls; }
    void ClearCalls() { calls.clear(); }
    const std::map<VoiceId, Voice>& Voices() const { return voices; }  // those still sounding
    // What a listener would hear of the voice now: source gain x volume scale; 0 when silent.
    float EffectiveGain(VoiceId voice) const;
    float SourceGain(SourceId source) const;
    double Clock() const { return clock; }

private:
    std::vector<Call> calls;
    std::map<VoiceId, Voice> voices;
    std::map<SourceId, float> sourceGains;
    double clock = 0;
};

} // namespace engine

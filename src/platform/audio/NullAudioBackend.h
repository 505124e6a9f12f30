#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace engine {

// Plays nothing, keeps time and writes down the latest calls: the backend of tests and headless
// runs. Voices end when their clip's length has passed on the clock that Update advances. An
// hour of play costs no more memory than a minute: the log keeps the last calls and a count.
class NullAudioBackend : public AudioBackend {
public:
    static constexpr size_t kKeptCalls = 256;

    struct Call {
        std::string_view what;  // "Play", "StopVoice", "StopSource", "SetSourceGain"
        SourceId source = 0;
        VoiceId voice = 0;
        std::string_view clip;  // the clip's own name, kept alive by `keep`
        float value = 0;  // Play: the volume scale; SetSourceGain: the gain
        bool loop = false;
        std::shared_ptr<const AudioClip> keep;
    };
    struct Voice {
        SourceId source = 0;
        std::string_view clip;
        float volumeScale = 1;
        bool loop = false;
        double endsAt = 0;  // on the backend's clock
        std::shared_ptr<const AudioClip> keep;
    };
    // Still sounding, oldest first (ids grow, so by id).
    using VoiceList = std::vector<std::pair<VoiceId, Voice>>;

    std::string Name() const override { return "null"; }
    VoiceId Play(SourceId source, float sourceGain, const std::shared_ptr<AudioClip>& clip, float volumeScale,
                 bool loop) override;
    void StopVoice(VoiceId voice) override;
    void StopSource(SourceId source) override;
    void SetSourceGain(SourceId source, float gain) override;
    bool IsVoicePlaying(VoiceId voice) const override;
    void Update(double realSeconds) override;
    // With samples let go (a window with no sound device), only the clip's length is kept.
    void Prepare(const std::shared_ptr<AudioClip>& clip) override;
    bool PlaysSamples() const override { return !releaseSamples; }

    // The latest calls, oldest first: at most kKeptCalls.
    const std::vector<Call>& Calls() const { return calls; }
    uint64_t CallCount() const { return callCount; }  // every call since the start
    void ClearCalls() { calls.clear(); }
    const VoiceList& Voices() const { return voices; }
    // What a listener would hear of the voice now: source gain x volume scale; 0 when silent.
    float EffectiveGain(VoiceId voice) const;
    float SourceGain(SourceId source) const;
    double Clock() const { return clock; }

private:
    void Record(Call call);
    std::vector<Call> calls;
    uint64_t callCount = 0;
    VoiceList voices;
    std::map<SourceId, float> sourceGains;  // one entry per source: the game has a few
    double clock = 0;
};

} // namespace engine

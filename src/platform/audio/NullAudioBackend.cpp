#include "platform/audio/NullAudioBackend.h"

#include "platform/audio/AudioClip.h"

namespace engine {

AudioBackend::VoiceId NullAudioBackend::Play(SourceId source, float sourceGain, const std::shared_ptr<AudioClip>& clip,
                                             float volumeScale, bool loop) {
    if (!clip) return 0;
    const VoiceId id = NextVoiceId();
    sourceGains[source] = sourceGain;
    voices[id] = {source, clip->name(), volumeScale, loop, clock + clip->length()};
    calls.push_back({"Play", source, id, clip->name(), volumeScale, loop});
    return id;
}

void NullAudioBackend::StopVoice(VoiceId voice) {
    calls.push_back({"StopVoice", 0, voice, "", 0, false});
    voices.erase(voice);
}

void NullAudioBackend::StopSource(SourceId source) {
    calls.push_back({"StopSource", source, 0, "", 0, false});
    std::erase_if(voices, [&](const auto& entry) { return entry.second.source == source; });
}

void NullAudioBackend::SetSourceGain(SourceId source, float gain) {
    calls.push_back({"SetSourceGain", source, 0, "", gain, false});
    sourceGains[source] = gain;
}

bool NullAudioBackend::IsVoicePlaying(VoiceId voice) const { return voices.count(voice) != 0; }

void NullAudioBackend::Update(double realSeconds) {
    clock += realSeconds;
    std::erase_if(voices, [&](const auto& entry) { return !entry.second.loop && entry.second.endsAt <= clock; });
}

float NullAudioBackend::EffectiveGain(VoiceId voice) const {
    const auto it = voices.find(voice);
    return it == voices.end() ? 0.0f : SourceGain(it->second.source) * it->second.volumeScale;
}

float NullAudioBackend::SourceGain(SourceId source) const {
    const auto it = sourceGains.find(source);
    return it == sourceGains.end() ? 0.0f : it->second;
}

} // namespace engine

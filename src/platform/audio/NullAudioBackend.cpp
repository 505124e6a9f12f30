/*
 * Stands in for a sound device by keeping a list of sounding voices, a clock, the gain of each
 * source and a log of calls. Play appends a voice with its end time on that clock; Update moves
 * the clock and drops the voices that have run out, so without Update no one-shot ends by itself.
 * Stops and gains act on the same lists, which the queries read.
 */
#include "platform/audio/NullAudioBackend.h"

#include <algorithm>

#include "platform/audio/AudioClip.h"

namespace engine {

void NullAudioBackend::Record(Call call) {
    ++callCount;
    // At 256 kept calls the oldest 128 go in one step, so the next call makes 129 and entries are
    // not shifted on every call.
    if (calls.size() >= kKeptCalls) calls.erase(calls.begin(), calls.begin() + kKeptCalls / 2);  // storage kept
    calls.push_back(std::move(call));
}

AudioBackend::VoiceId NullAudioBackend::Play(SourceId source, float sourceGain, const std::shared_ptr<AudioClip>& clip,
                                             float volumeScale, bool loop) {
    if (!clip) return 0;
    const VoiceId id = NextVoiceId();
    sourceGains[source] = sourceGain;
    // The views of the name point into the clip, so the voice holds the clip too.
    voices.push_back({id, {source, clip->name(), volumeScale, loop, clock + clip->length(), clip}});
    Record({"Play", source, id, clip->name(), volumeScale, loop, clip});
    return id;
}

void NullAudioBackend::Prepare(const std::shared_ptr<AudioClip>& clip) {
    if (clip && releaseSamples) clip->ReleaseSamples();
}

void NullAudioBackend::StopVoice(VoiceId voice) {
    Record({"StopVoice", 0, voice, "", 0, false, nullptr});
    std::erase_if(voices, [&](const auto& entry) { return entry.first == voice; });
}

void NullAudioBackend::StopSource(SourceId source) {
    Record({"StopSource", source, 0, "", 0, false, nullptr});
    std::erase_if(voices, [&](const auto& entry) { return entry.second.source == source; });
}

void NullAudioBackend::SetSourceGain(SourceId source, float gain) {
    // Logged before it is applied, and kept even for a source that has no voice yet.
    Record({"SetSourceGain", source, 0, "", gain, false, nullptr});
    sourceGains[source] = gain;
}

bool NullAudioBackend::IsVoicePlaying(VoiceId voice) const {
    return std::any_of(voices.begin(), voices.end(), [&](const auto& entry) { return entry.first == voice; });
}

void NullAudioBackend::Update(double realSeconds) {
    clock += realSeconds;
    // A loop has an end time as well, but it is ignored: only a stop removes a loop.
    std::erase_if(voices, [&](const auto& entry) { return !entry.second.loop && entry.second.endsAt <= clock; });
}

float NullAudioBackend::EffectiveGain(VoiceId voice) const {
    const auto it = std::find_if(voices.begin(), voices.end(), [&](const auto& entry) { return entry.first == voice; });
    return it == voices.end() ? 0.0f : SourceGain(it->second.source) * it->second.volumeScale;
}

float NullAudioBackend::SourceGain(SourceId source) const {
    const auto it = sourceGains.find(source);
    return it == sourceGains.end() ? 0.0f : it->second;
}

} // namespace engine

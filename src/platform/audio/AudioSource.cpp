/*
 * Turns a component's play and stop calls into voices of the current audio backend. The source
 * remembers the voice of Play in mainVoice and those of PlayOneShot in oneShots, so Stop can end
 * the first and leave the others. Volume and mute reach the backend as one gain under the source's
 * id. Disabling or destroying the source stops its voices and forgets them.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"

namespace engine {

AudioSource::AudioSource() : id(AudioSystem::NextSourceId()) {}

void AudioSource::SetVolume(float value) {
    sourceVolume = std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f;
    AudioSystem::Backend().SetSourceGain(id, Gain());
}

void AudioSource::SetMute(bool value) {
    // Muting sends gain 0 and leaves sourceVolume alone, so unmuting at volume 0.6 sends 0.6
    // again.
    isMuted = value;
    AudioSystem::Backend().SetSourceGain(id, Gain());
}

bool AudioSource::CanPlay(const char* operation) const {
    if (gameObject && IsActiveAndEnabled()) return true;
    // As the engine it stands in for, an inactive source plays nothing; said once per source.
    if (!reportedInactive)
        Log::Info(std::string(operation) + " on the inactive audio source of '" + (gameObject ? gameObject->name : "") +
                  "' plays nothing");
    reportedInactive = true;
    return false;
}

void AudioSource::Play() {
    if (!CanPlay("Play")) return;
    AudioBackend& backend = AudioSystem::Backend();
    if (mainVoice) backend.StopVoice(mainVoice);
    // Without a clip the old voice has still been stopped, and mainVoice becomes 0, the value for
    // no voice.
    mainVoice = clip ? backend.Play(id, Gain(), clip, 1.0f, loop) : 0;
}

void AudioSource::Stop() {
    if (mainVoice) AudioSystem::Backend().StopVoice(mainVoice);
    mainVoice = 0;
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShotClip, float volumeScale) {
    if (!oneShotClip) {
        Log::Error("PlayOneShot on the audio source of '" + (gameObject ? gameObject->name : std::string()) +
                   "' was given no clip");
        return;
    }
    if (!CanPlay("PlayOneShot")) return;
    AudioBackend& backend = AudioSystem::Backend();
    // Finished one-shots are dropped here, or the list would grow with every sound.
    std::erase_if(oneShots, [&](AudioBackend::VoiceId v) { return !backend.IsVoicePlaying(v); });
    const float scale = std::isfinite(volumeScale) ? std::max(0.0f, volumeScale) : 0.0f;
    // 0 means the sound did not start, so there is no voice to keep.
    if (const auto voice = backend.Play(id, Gain(), oneShotClip, scale, false)) oneShots.push_back(voice);
}

bool AudioSource::isPlaying() const {
    const AudioBackend& backend = AudioSystem::Backend();
    if (mainVoice && backend.IsVoicePlaying(mainVoice)) return true;
    std::erase_if(oneShots, [&](AudioBackend::VoiceId v) { return !backend.IsVoicePlaying(v); });
    return !oneShots.empty();
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    // StopSource ends the one-shots too, which Stop would leave sounding.
    AudioSystem::Backend().StopSource(id);
    mainVoice = 0;
    oneShots.clear();
}

void AudioSource::OnDestroy() {
    AudioSystem::Backend().StopSource(id);
    mainVoice = 0;
    oneShots.clear();
}

} // namespace engine

/*
 * Finds a sound's record by its type and plays it as a one-shot on the effects source, while music
 * has a source of its own. Mute flags and pitch are applied to whichever sources are set.
 */
#include "fx/AudioManager.h"

#include "platform/audio/AudioSource.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"

void AudioManager::Awake() {
    if (instance && instance.Get() != this) {
        // The first one goes on with its sources and mute states.
        engine::Destroy(gameObject);
        return;
    }
    instance = this;
    engine::DontDestroyOnLoad(gameObject);
}

// The result points into the settings' list, so it must not outlive that list; null means the type
// has no record, and PlayAudio then stays silent.
const AudioData* AudioManager::GetAudioData(AudioType audioType) const {
    for (const AudioData& data : settings->soundEffects)
        if (data.audioType == audioType) return &data;
    return nullptr;
}

void AudioManager::PlayAudio(AudioType audioType) {
    const AudioData* data = GetAudioData(audioType);
    if (!data || !soundEffectAudioSource) return;
    soundEffectAudioSource->PlayOneShot(data->audioClip, data->volume);
}

void AudioManager::SetAudio() {
    // Each call toggles, and the flag flips even when no source is set.
    isSoundEffectMuted = !isSoundEffectMuted;
    if (soundEffectAudioSource) soundEffectAudioSource->SetVolume(isSoundEffectMuted ? 0.0f : 1.0f);
}

void AudioManager::SetMusic() {
    isMusicMuted = !isMusicMuted;
    if (musicAudioSource) musicAudioSource->SetVolume(isMusicMuted ? 0.0f : 0.5f);
}

void AudioManager::SetAudioPitch(float pitch) {
    if (soundEffectAudioSource) soundEffectAudioSource->SetPitch(pitch);
    if (musicAudioSource) musicAudioSource->SetPitch(pitch);
}

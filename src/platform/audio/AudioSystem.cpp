/*
 * Keeps the process's one audio backend and swaps it on request. OpenDevice tries the mixer and
 * falls back to UseLengthsOnly; both install their backend through SetBackend, and Current owns
 * it.
 */
#include "platform/audio/AudioSystem.h"

#include <string>

#include "platform/audio/MixerAudioBackend.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/runtime/Log.h"

namespace engine {

namespace {
std::unique_ptr<AudioBackend>& Current() {
    // Built on the first call, so a source made during static initialization already finds a
    // backend.
    static std::unique_ptr<AudioBackend> backend = std::make_unique<NullAudioBackend>();
    return backend;
}
} // namespace

AudioBackend& AudioSystem::Backend() { return *Current(); }

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
    // Backend() dereferences the pointer unchecked, so it must never be null.
    if (!backend) backend = std::make_unique<NullAudioBackend>();
    Current() = std::move(backend);
}

bool AudioSystem::OpenDevice() {
    std::string error;
    auto mixer = MixerAudioBackend::Open(error);
    if (!mixer) {
        Log::Info("Sound is off: " + error);
        UseLengthsOnly();
        return false;
    }
    mixer->SetReleaseSamples(true);
    SetBackend(std::move(mixer));
    return true;
}

void AudioSystem::UseLengthsOnly() {
    auto silent = std::make_unique<NullAudioBackend>();
    silent->SetReleaseSamples(true);
    SetBackend(std::move(silent));
}

void AudioSystem::Update(double realSeconds) { Backend().Update(realSeconds); }

AudioBackend::SourceId AudioSystem::NextSourceId() {
    static AudioBackend::SourceId next = 0;
    return ++next;
}

} // namespace engine

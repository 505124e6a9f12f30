/*
 * Plays clips through SDL_mixer, one mixer channel per voice. Play hands a ready clip to Start,
 * which gets a converted chunk from ChunkFor, picks a free channel, sets its volume and starts it.
 * A loop whose clip is still pending goes on the waiting list until Prepare is called with that
 * clip. Chunks are cached by clip address, beside a weak reference that tells whether the clip
 * still lives. Update drops finished voices and the chunks of clips that have gone.
 */
#include "platform/audio/MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.h"
#include "platform/audio/WavWriter.h"
#include "platform/runtime/Log.h"

namespace engine {

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::Open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("no audio subsystem (") + SDL_GetError() + ")";
        return nullptr;
    }
    // Mono: every sound the game makes is, and a chunk takes half the memory of a stereo one.
    if (Mix_OpenAudio(AudioClip::frequency, AUDIO_S16SYS, 1, 1024) != 0) {
        error = std::string("no audio device (") + Mix_GetError() + ")";
        // No object exists yet whose destructor would undo the init above, so it is undone here.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(channelCount);
    return std::unique_ptr<MixerAudioBackend>(new MixerAudioBackend());
}

MixerAudioBackend::~MixerAudioBackend() {
    Mix_HaltChannel(-1);  // no chunk may be freed while a channel reads it
    // Chunks are freed while the mixer is still open; closing it and then the subsystem follows,
    // the reverse of Open.
    for (auto& [clip, cached] : chunks) Mix_FreeChunk(cached.chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerAudioBackend::ChunkFor(const std::shared_ptr<AudioClip>& clip) {
    auto it = chunks.find(clip.get());
    if (it != chunks.end()) {
        // The key is a bare address, so a match counts only if the clip the chunk was made from is
        // still this one.
        if (it->second.clip.lock() == clip) return it->second.chunk;
        // A clip that has gone left its address to a new one; nothing plays the old chunk.
        Mix_FreeChunk(it->second.chunk);
        chunks.erase(it);
    }
    if (clip->Samples().empty()) {
        Log::Error("The sound '" + clip->name() + "' could not be prepared for playing: its samples were let go");
        return nullptr;
    }
    // The mixer converts a WAV to the device's format as it loads it.
    const std::string wav = WavWriter::Encode(*clip);
    // The last argument has the mixer free the stream. The WAV text must live until the load
    // returns; after that the chunk has its own copy.
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
    if (!chunk) {
        Log::Error("The sound '" + clip->name() + "' could not be prepared for playing: " + Mix_GetError());
        return nullptr;
    }
    chunks[clip.get()] = {clip, chunk};
    // Only once the chunk is cached: later plays of this clip here depend on it alone.
    if (releaseSamples) clip->ReleaseSamples();
    return chunk;
}

void MixerAudioBackend::Prepare(const std::shared_ptr<AudioClip>& clip) {
    if (!clip || clip->IsPending() || clip->samplesPerChannel() == 0) return;
    ChunkFor(clip);
    // A loop asked for while it was being made (the music at the start) begins now.
    std::vector<Waiting> now;
    for (auto it = waiting.begin(); it != waiting.end();) {
        if (it->clip == clip) {
            now.push_back(std::move(*it));
            it = waiting.erase(it);
        } else {
            ++it;
        }
    }
    // Start gets the id that Play already handed out, so the source can still stop the loop by it.
    for (const Waiting& w : now) Start(w.id, w.source, clip, w.volumeScale, true);
}

void MixerAudioBackend::ApplyVolume(const Voice& voice) const {
    const auto gain = sourceGains.find(voice.source);
    // A source with no recorded gain counts as 1. Gain 0.5 and scale 0.5 give 0.25, which is 32 of
    // the mixer's 128; a product above 1 is cut to 1.
    const float level = (gain == sourceGains.end() ? 1.0f : gain->second) * voice.volumeScale;
    Mix_Volume(voice.channel, static_cast<int>(std::lround(std::clamp(level, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

AudioBackend::VoiceId MixerAudioBackend::Play(SourceId source, float sourceGain, const std::shared_ptr<AudioClip>& clip,
                                              float volumeScale, bool loop) {
    if (!clip || clip->samplesPerChannel() == 0) return 0;
    // Recorded before the pending check, because a waiting loop carries no gain of its own: it
    // begins with whatever is stored here by then, including a change made while it waited.
    sourceGains[source] = sourceGain;
    if (clip->IsPending()) {
        // Still being made: a loop waits for it, a one-shot is not heard.
        if (!loop) return 0;
        const VoiceId id = NextVoiceId();
        waiting.push_back({id, source, volumeScale, clip});
        return id;
    }
    return Start(NextVoiceId(), source, clip, volumeScale, loop);
}

AudioBackend::VoiceId MixerAudioBackend::Start(VoiceId id, SourceId source, const std::shared_ptr<AudioClip>& clip, float volumeScale,
                                               bool loop) {
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return 0;
    // The channel is chosen here, not by the mixer, so its volume is set before its first sample.
    int channel = -1;
    for (int c = 0; c < channelCount && channel < 0; ++c)
        if (Mix_Playing(c) == 0) channel = c;
    if (channel < 0) {
        if (!reportedFullChannels) Log::Info("Every sound channel is busy; a sound was skipped");
        reportedFullChannels = true;
        return 0;
    }
    // A finished voice may still be listed on this channel. Left there, its old id would seem to
    // be playing again, and stopping it would halt the new sound.
    std::erase_if(voices, [&](const auto& entry) { return entry.second.channel == channel; });
    Voice voice{channel, source, volumeScale, clip};
    ApplyVolume(voice);
    // -1 loops until halted, 0 plays once.
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
        Log::Error("The sound '" + clip->name() + "' could not be played: " + Mix_GetError());
        return 0;
    }
    voices[id] = std::move(voice);
    return id;
}

void MixerAudioBackend::StopVoice(VoiceId voice) {
    // A loop may be stopped before its clip is made; taken off the list, it does not begin in
    // Prepare.
    std::erase_if(waiting, [&](const Waiting& w) { return w.id == voice; });
    const auto it = voices.find(voice);
    if (it == voices.end()) return;
    Mix_HaltChannel(it->second.channel);
    voices.erase(it);
}

void MixerAudioBackend::StopSource(SourceId source) {
    std::erase_if(waiting, [&](const Waiting& w) { return w.source == source; });
    for (auto it = voices.begin(); it != voices.end();) {
        if (it->second.source == source) {
            Mix_HaltChannel(it->second.channel);
            it = voices.erase(it);
        } else {
            ++it;
        }
    }
}

void MixerAudioBackend::SetSourceGain(SourceId source, float gain) {
    sourceGains[source] = gain;
    for (const auto& [id, voice] : voices)
        if (voice.source == source) ApplyVolume(voice);
}

bool MixerAudioBackend::IsVoicePlaying(VoiceId voice) const {
    for (const Waiting& w : waiting)
        if (w.id == voice) return true;  // it begins once made
    const auto it = voices.find(voice);
    // An ended voice stays listed until Update or until its channel is reused, so the channel is
    // asked as well.
    return it != voices.end() && Mix_Playing(it->second.channel) != 0;
}

void MixerAudioBackend::Update(double /*realSeconds*/) {
    std::erase_if(voices, [](const auto& entry) { return Mix_Playing(entry.second.channel) == 0; });
    for (auto it = chunks.begin(); it != chunks.end();) {
        if (it->second.clip.expired()) {
            Mix_FreeChunk(it->second.chunk);
            it = chunks.erase(it);
        } else {
            ++it;
        }
    }
    // With a voice slot free again, the next time every channel is busy is logged once more.
    if (static_cast<int>(voices.size()) < channelCount) reportedFullChannels = false;
}

} // namespace engine

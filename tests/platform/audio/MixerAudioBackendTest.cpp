/*
 * Plays clips through MixerAudioBackend on a real SDL_mixer device and compares its voice ids with
 * what the mixer reports for its channels. Play returns an id, or 0 when nothing will sound, and
 * later calls address a single voice by that id or all voices of a source by the source's number.
 * The tests also follow a clip's samples: kept or released once converted, or arriving after Play
 * was called. Where the dummy driver cannot be opened they are skipped.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include "platform/audio/AudioClip.h"
#include "platform/audio/MixerAudioBackend.h"

using engine::AudioClip;
using engine::MixerAudioBackend;

// Through SDL's silent "dummy" device: the channels and their volumes are the mixer's own.
TEST(MixerAudioBackend, VoicesGetChannelsOfTheirOwnAndFollowTheSourceGain) {
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string error;
    auto mixer = MixerAudioBackend::Open(error);
    if (!mixer) GTEST_SKIP() << "no dummy audio driver: " << error;

    const auto music = AudioClip::FromFloat("music", 1, std::vector<float>(AudioClip::frequency, 0.2f));
    const auto coin = AudioClip::FromFloat("coin", 2, std::vector<float>(2 * AudioClip::frequency, 0.2f));
    // The arguments are source, source gain, clip, the voice's own scale and whether it loops. The
    // three voices land on channels 0, 1 and 2 in this order, which the Mix_Volume checks below
    // rely on.
    const auto a = mixer->Play(1, 0.5f, music, 1.0f, true);
    const auto b = mixer->Play(1, 0.5f, coin, 0.5f, false);
    const auto c = mixer->Play(2, 1.0f, coin, 1.0f, false);
    ASSERT_TRUE(a && b && c);
    EXPECT_TRUE(mixer->IsVoicePlaying(a) && mixer->IsVoicePlaying(b) && mixer->IsVoicePlaying(c));
    EXPECT_EQ(Mix_Playing(-1), 3);
    // A volume of -1 only asks for the current value. MIX_MAX_VOLUME is 128, so 0.5 x 0.5 gives
    // 32.
    EXPECT_EQ(Mix_Volume(1, -1), MIX_MAX_VOLUME / 4);  // 0.5 source gain x 0.5 scale
    EXPECT_EQ(Mix_Volume(2, -1), MIX_MAX_VOLUME);

    mixer->SetSourceGain(1, 1.0f);
    // The new gain is multiplied by each voice's own scale: 1.0 x 1.0 on channel 0, 1.0 x 0.5 on
    // channel 1.
    EXPECT_EQ(Mix_Volume(0, -1), MIX_MAX_VOLUME);
    EXPECT_EQ(Mix_Volume(1, -1), MIX_MAX_VOLUME / 2);
    EXPECT_EQ(Mix_Volume(2, -1), MIX_MAX_VOLUME);  // another source's voice is left alone

    mixer->StopSource(1);
    EXPECT_FALSE(mixer->IsVoicePlaying(a) || mixer->IsVoicePlaying(b));
    EXPECT_TRUE(mixer->IsVoicePlaying(c));
    mixer->StopVoice(c);
    mixer->Update(0.016);
    EXPECT_EQ(Mix_Playing(-1), 0);
    // A clip of no frames gets no voice.
    EXPECT_EQ(mixer->Play(1, 1.0f, AudioClip::Silent("empty", 0), 1.0f, false), 0u);
}

TEST(MixerAudioBackend, TheGameDeviceLetsAClipsSamplesGoOnceItsChunkIsMade) {
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string error;
    auto mixer = MixerAudioBackend::Open(error);
    if (!mixer) GTEST_SKIP() << "no dummy audio driver: " << error;
    const auto kept = AudioClip::FromFloat("kept", 1, std::vector<float>(AudioClip::frequency / 2, 0.2f));
    ASSERT_TRUE(mixer->Play(1, 1.0f, kept, 1.0f, false));
    EXPECT_FALSE(kept->Samples().empty()) << "off by default: another backend may still play the clip";

    mixer->SetReleaseSamples(true);
    const auto released = AudioClip::FromFloat("released", 1, std::vector<float>(AudioClip::frequency / 2, 0.2f));
    ASSERT_TRUE(mixer->Play(1, 1.0f, released, 1.0f, false));
    EXPECT_TRUE(released->Samples().empty());
    EXPECT_DOUBLE_EQ(released->length(), 0.5) << "the length outlives the samples";
    mixer->StopSource(1);
    // The samples are gone by now, so a second play works only if the backend held on to the
    // converted chunk.
    EXPECT_TRUE(mixer->Play(1, 1.0f, released, 1.0f, false)) << "played again from its chunk";
    mixer->StopSource(1);
}

// A sound still being made on the worker: the music asked for meanwhile begins once it is
// made, a one-shot asked for meanwhile is not heard, and a loop stopped before is never begun.
TEST(MixerAudioBackend, ALoopAskedForWhileItsClipIsMadeBeginsOnceMade) {
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string error;
    auto mixer = MixerAudioBackend::Open(error);
    if (!mixer) GTEST_SKIP() << "no dummy audio driver: " << error;
    // A pending clip knows its number of frames but has no samples yet.
    const auto music = AudioClip::Pending("music", AudioClip::frequency);
    const auto stopped = AudioClip::Pending("stopped", AudioClip::frequency);
    const auto loop = mixer->Play(1, 1.0f, music, 1.0f, true);
    const auto gone = mixer->Play(2, 1.0f, stopped, 1.0f, true);
    ASSERT_NE(loop, 0u);
    // The voice has an id and counts as playing before it has a channel, which is why Mix_Playing
    // still reports 0 below.
    EXPECT_TRUE(mixer->IsVoicePlaying(loop)) << "it is on its way";
    EXPECT_EQ(mixer->Play(1, 1.0f, music, 1.0f, false), 0u) << "a one-shot of it is not heard";
    EXPECT_EQ(Mix_Playing(-1), 0);
    // Stopping a voice that is still waiting must cancel the wait, or the loop would begin when
    // its samples arrive.
    mixer->StopVoice(gone);

    for (const auto& clip : {music, stopped}) {
        // The samples have to be in the clip before Prepare, which converts them and starts the
        // loops waiting for that clip.
        clip->AdoptSamples(1, std::vector<float>(AudioClip::frequency, 0.2f));
        mixer->Prepare(clip);
    }
    EXPECT_EQ(Mix_Playing(-1), 1) << "the music, not the stopped loop";
    EXPECT_TRUE(mixer->IsVoicePlaying(loop));
    mixer->StopVoice(loop);
    mixer->Update(0.016);
    EXPECT_EQ(Mix_Playing(-1), 0);
}

/*
 * Drives an AudioSource against a NullAudioBackend, which plays nothing but records calls and
 * keeps a list of sounding voices. Time passes for those voices only when a test calls Update with
 * a number of seconds, so clip ends are exact and need no waiting. The tests act on the source and
 * then read the voices, gains and calls from the backend. Clip handling and the bounds of the
 * backend's own log are checked with the same fixture.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"

using engine::AudioClip;
using engine::AudioSource;
using engine::AudioSystem;
using engine::NullAudioBackend;

namespace {
// AudioSystem owns the backend; the fixture holds a plain pointer to it, valid only while that
// backend stays installed. The members, rt among them, exist before the constructor body runs, so
// the object named "Sound" can be made there.
class AudioSourceTest : public ::testing::Test {
protected:
    AudioSourceTest() {
        auto owned = std::make_unique<NullAudioBackend>();
        backend = owned.get();
        AudioSystem::SetBackend(std::move(owned));
        source = rt.CreateObject("Sound")->AddComponent<AudioSource>();
    }
    // The body runs before the members are destroyed, so rt tears its objects down after the
    // recording backend has been replaced. Nothing may use the backend pointer from here on.
    ~AudioSourceTest() override { AudioSystem::SetBackend(nullptr); }

    static std::shared_ptr<AudioClip> Clip(const char* name, double seconds) {
        // A mono clip of constant 0.5 samples. The frame count is cut to a whole number, so a
        // length may come out a fraction of a frame short.
        return AudioClip::FromFloat(name, 1, std::vector<float>(static_cast<size_t>(seconds * AudioClip::frequency), 0.5f));
    }

    NullAudioBackend* backend = nullptr;
    engine::Runtime rt;
    AudioSource* source = nullptr;
};
} // namespace

TEST_F(AudioSourceTest, OneShotsOverlapAndNeverStopWhatSounds) {
    source->clip = Clip("music", 2.0);
    source->loop = true;
    source->Play();
    source->PlayOneShot(Clip("coin", 0.3), 0.5f);
    source->PlayOneShot(Clip("hit", 0.1), 1.0f);
    ASSERT_EQ(backend->Voices().size(), 3u);  // music and both one-shots at once
    for (const auto& call : backend->Calls()) EXPECT_NE(call.what, "StopVoice") << "a one-shot stopped something";

    // After 0.2 s "hit" (0.1 s) has ended and "coin" (0.3 s) has 0.1 s left.
    backend->Update(0.2);  // the short one-shot is over, the long one and the music sound on
    EXPECT_EQ(backend->Voices().size(), 2u);
    backend->Update(10.0);  // one-shots never loop; the looping clip does
    ASSERT_EQ(backend->Voices().size(), 1u);
    EXPECT_EQ(backend->Voices().begin()->second.clip, "music");
    EXPECT_TRUE(source->isPlaying());

    source->PlayOneShot(Clip("coin", 0.3));
    source->Stop();  // stops the music alone
    ASSERT_EQ(backend->Voices().size(), 1u);
    EXPECT_EQ(backend->Voices().begin()->second.clip, "coin");
    // isPlaying() counts one-shots as well as the source's own clip, so it holds until "coin" runs
    // out.
    EXPECT_TRUE(source->isPlaying());
    backend->Update(0.5);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PlayRestartsItsOwnClipOnly) {
    source->clip = Clip("music", 2.0);
    source->PlayOneShot(Clip("coin", 1.0));
    source->Play();
    source->Play();
    // The second Play replaces the first music voice; had it added one, there would be three.
    EXPECT_EQ(backend->Voices().size(), 2u);  // one music voice, the one-shot untouched
}

TEST_F(AudioSourceTest, SourceVolumeScalesVoicesAlreadySounding) {
    struct Step {
        float volume;
        bool mute;
        float expectedGain;  // of a one-shot played at volume scale 0.5
    };
    // The gain is the volume held to 0..1, times the 0.5 scale, or 0 when muted: 7.0 counts as 1.0
    // and gives 0.5, and -1.0 counts as 0. The fifth step shows that unmuting brings the gain
    // back.
    const Step steps[] = {{1.0f, false, 0.5f}, {0.5f, false, 0.25f}, {0.0f, false, 0.0f},
                          {1.0f, true, 0.0f},  {1.0f, false, 0.5f},  {7.0f, false, 0.5f},
                          {-1.0f, false, 0.0f}};
    source->PlayOneShot(Clip("coin", 5.0), 0.5f);
    const auto voice = backend->Voices().begin()->first;
    for (const auto& s : steps) {
        SCOPED_TRACE(testing::Message() << "volume " << s.volume << " mute " << s.mute);
        source->SetVolume(s.volume);
        source->SetMute(s.mute);
        EXPECT_FLOAT_EQ(backend->EffectiveGain(voice), s.expectedGain);
        EXPECT_TRUE(backend->IsVoicePlaying(voice));  // volume never stops a sound
    }
    // The getter returns the limited value: the last step set -1.0.
    EXPECT_FLOAT_EQ(source->volume(), 0.0f);
}

TEST_F(AudioSourceTest, AMutedSourceStillStartsItsOneShots) {
    source->SetVolume(0.0f);
    source->PlayOneShot(Clip("coin", 0.3));
    // The voice must exist even at zero volume, or raising the volume midway would have nothing to
    // make audible.
    ASSERT_EQ(backend->Voices().size(), 1u);
    EXPECT_FLOAT_EQ(backend->EffectiveGain(backend->Voices().begin()->first), 0.0f);
    source->SetVolume(1.0f);
    EXPECT_FLOAT_EQ(backend->EffectiveGain(backend->Voices().begin()->first), 1.0f);
}

TEST_F(AudioSourceTest, DeactivationSilencesAndPlayOnAwakeStartsAgain) {
    source->clip = Clip("music", 2.0);
    source->loop = true;
    source->playOnAwake = true;
    // playOnAwake was set after the component was added, so the object is switched off and on
    // again to have the flag acted on.
    source->gameObject->SetActive(false);
    EXPECT_TRUE(backend->Voices().empty());
    source->gameObject->SetActive(true);
    EXPECT_TRUE(source->isPlaying());
    source->PlayOneShot(Clip("coin", 1.0));
    // Deactivation ends the looping clip and the one-shot alike, unlike Stop, which leaves
    // one-shots sounding.
    source->gameObject->SetActive(false);
    EXPECT_TRUE(backend->Voices().empty());
    EXPECT_FALSE(source->isPlaying());

    engine::LogCapture log;
    source->PlayOneShot(Clip("coin", 1.0));
    source->PlayOneShot(Clip("coin", 1.0));
    EXPECT_TRUE(backend->Voices().empty());
    EXPECT_EQ(log.Infos().size(), 1u);  // said once, not per call
}

TEST_F(AudioSourceTest, AMissingOneShotClipIsAnErrorNotACrash) {
    engine::LogCapture log;
    source->PlayOneShot(nullptr);
    EXPECT_TRUE(backend->Voices().empty());
    ASSERT_EQ(log.Errors().size(), 1u);
    // The message names the game object, since there is no clip to name.
    EXPECT_NE(log.Errors()[0].find("Sound"), std::string::npos);
}

TEST_F(AudioSourceTest, ClipLengthFollowsFramesNotSamples) {
    // 44101 samples in two channels make 22050 whole frames and one sample over. Length is frames
    // over frequency, so 0.5 s here; counting samples would give twice that.
    const auto stereo = AudioClip::FromInt16("s", 2, std::vector<int16_t>(2 * 22050 + 1, -32768));
    EXPECT_EQ(stereo->channels(), 2);
    EXPECT_DOUBLE_EQ(stereo->length(), 0.5);  // the odd sample is dropped
    EXPECT_FLOAT_EQ(stereo->Samples()[0], -1.0f);
    // -32768 becomes -1.0 as a float and comes back as -32767, so the lowest value does not
    // survive the round trip.
    EXPECT_EQ(stereo->Int16Samples()[0], -32767);
}

// A long headless run keeps the latest calls and a count, not every call, and a clip its caller
// dropped is still named in the log.
TEST_F(AudioSourceTest, TheHeadlessBackendKeepsOnlyTheLatestCalls) {
    const int plays = 3 * static_cast<int>(NullAudioBackend::kKeptCalls) + 7;
    for (int i = 0; i < plays; ++i) {
        auto clip = Clip(i == plays - 1 ? "a clip with a long name, the last one" : "tick", 0.01);
        // Each clip lasts 0.01 s, so this step ends the previous one before the next starts and
        // leaves a single voice after the loop.
        backend->Update(0.02);
        source->PlayOneShot(clip, 1.0f);
    }
    // Only the plays are counted; Update and voices that run out add no call.
    EXPECT_EQ(backend->CallCount(), static_cast<uint64_t>(plays));
    ASSERT_LE(backend->Calls().size(), NullAudioBackend::kKeptCalls);
    // The log may shrink to half its limit when old calls are dropped, so the exact size is not
    // fixed.
    ASSERT_GE(backend->Calls().size(), NullAudioBackend::kKeptCalls / 2);
    EXPECT_EQ(backend->Calls().back().clip, "a clip with a long name, the last one");
    EXPECT_EQ(backend->Calls().front().clip, "tick");
    ASSERT_EQ(backend->Voices().size(), 1u) << "the ended voices are gone";
    EXPECT_EQ(backend->Voices().front().second.clip, "a clip with a long name, the last one");
}

/*
 * Checks which backend AudioSystem ends up with when a device opens or fails to, and what each
 * choice does to the samples of newly made sounds. The SDL driver is picked through an environment
 * variable, which like the backend and the synth's cache directory belongs to the whole process,
 * so the tests put them back at the end. SetBackend(nullptr) returns to the backend named "null".
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SoundSynth.h"
#include "platform/runtime/Log.h"

using engine::AudioSystem;

TEST(AudioSystem, WithoutASoundDeviceTheGamePlaysSilentlyAndSaysSoOnce) {
    AudioSystem::SetBackend(nullptr);
    SDL_setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    engine::LogCapture log;
    EXPECT_FALSE(AudioSystem::OpenDevice());
    // Set back before the checks, so the OpenDevice call below and later tests do not meet the
    // unusable driver.
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    EXPECT_EQ(AudioSystem::Backend().Name(), "null");
    EXPECT_TRUE(log.Errors().empty());
    ASSERT_EQ(log.Infos().size(), 1u);
    EXPECT_NE(log.Infos()[0].find("Sound is off"), std::string::npos);

    // SDL may be built without its dummy driver, so a failure to open is accepted here.
    if (AudioSystem::OpenDevice()) {
        EXPECT_EQ(AudioSystem::Backend().Name(), "mixer");
    }
    AudioSystem::SetBackend(nullptr);
    EXPECT_EQ(AudioSystem::Backend().Name(), "null");
}

// A sound is handed to the backend as it is made: a device converts it then (not at its first
// play), and a game with no device keeps only its length.
TEST(AudioSystem, SoundsAreMadeReadyForTheBackendThatWillPlayThem) {
    const std::string saved = engine::SoundSynth::CacheDirectory();
    engine::SoundSynth::SetCacheDirectory("");
    const char* recipe = R"({"sounds": {"beep": {"length": 0.5, "layers": [{"wave": "sine", "frequency": 440,
        "start": 0, "duration": 0.5, "envelope": {"attack": 0, "decay": 0, "sustain": 1, "release": 0}}]}}})";
    struct Case {
        const char* what;
        const char* driver;  // null: no device is opened (tests, the replay)
        bool samplesKept;
    };
    const Case cases[] = {
        {"no device opened: the clip stays whole", nullptr, true},
        {"no sound device: only the length is kept", "no-such-driver", false},
        {"a device: converted at once, the samples let go", "dummy", false},
    };
    for (const Case& c : cases) {
        // Each round starts with no device, so the backend of the round before cannot decide what
        // happens to the clip.
        AudioSystem::SetBackend(nullptr);
        engine::LogCapture log;
        if (c.driver) {
            SDL_setenv("SDL_AUDIODRIVER", c.driver, 1);
            const bool opened = AudioSystem::OpenDevice();
            if (std::string(c.driver) == "dummy" && !opened) continue;  // no dummy driver here
        }
        engine::SoundSynth synth;
        ASSERT_TRUE(synth.LoadText(recipe, "beep.json"));
        // Make must come after OpenDevice: the backend installed at that moment decides whether
        // the samples are kept.
        const auto clip = synth.Make("beep");
        EXPECT_EQ(clip->Samples().empty(), !c.samplesKept) << c.what;
        EXPECT_DOUBLE_EQ(clip->length(), 0.5) << c.what;
        // A new id keeps StopSource below to this round's voice.
        const auto source = AudioSystem::NextSourceId();
        // Voice id 0 means nothing was started; a clip with no samples left must still get a real
        // one.
        EXPECT_NE(AudioSystem::Backend().Play(source, 1.0f, clip, 1.0f, false), 0u) << c.what << ": it still plays";
        AudioSystem::Backend().StopSource(source);
        EXPECT_TRUE(log.Errors().empty()) << c.what;
    }
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    AudioSystem::SetBackend(nullptr);
    engine::SoundSynth::SetCacheDirectory(saved);
}

/*
 * Checks that clips of float samples become 16-bit PCM WAV data and files. Encode builds the bytes
 * in memory, and SDL decodes them again for comparison with hand-worked integers. Write must put
 * exactly the bytes of Encode on disk, or return false and log the path.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/WavWriter.h"
#include "platform/runtime/Files.h"
#include "platform/runtime/Log.h"

using engine::AudioClip;
using engine::WavWriter;

// SDL's own WAV reader is the judge of the file: what it reads back is what was written.
TEST(WavWriter, WritesPcmThatReadsBackSampleForSample) {
    // Samples are scaled by 32767 and rounded: 0.5 gives 16383.5 and so 16384, 0.25 gives 8191.75
    // and so 8192. Full scale is the same on both sides, so -1.0 becomes -32767 and not -32768.
    // With two channels the samples alternate between them.
    struct Case {
        int channels;
        std::vector<float> samples;
        std::vector<int16_t> expected;
    };
    const Case cases[] = {
        {1, {0.0f, 0.5f, -0.5f, 1.0f, -1.0f}, {0, 16384, -16384, 32767, -32767}},
        {2, {0.25f, -0.25f, 1.0f, 0.0f}, {8192, -8192, 32767, 0}},
        {1, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.channels);
        const auto clip = AudioClip::FromFloat("t", c.channels, c.samples);
        const std::string wav = WavWriter::Encode(*clip);
        // A 44-byte header and two bytes per sample, so the five mono samples make 54 bytes.
        EXPECT_EQ(wav.size(), 44 + 2 * c.expected.size());
        SDL_AudioSpec spec;
        Uint8* buffer = nullptr;
        Uint32 bytes = 0;
        if (c.expected.empty()) continue;  // SDL refuses a WAV with no frames; the header size is checked
        // The 1 makes SDL close the memory stream itself. The stream reads straight from wav,
        // which therefore has to stay alive during the call; the decoded buffer belongs to the
        // test until SDL_FreeWAV.
        ASSERT_NE(SDL_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1, &spec, &buffer, &bytes),
                  nullptr)
            << SDL_GetError();
        EXPECT_EQ(spec.freq, 44100);
        EXPECT_EQ(spec.channels, c.channels);
        EXPECT_EQ(spec.format, AUDIO_S16LSB);
        ASSERT_EQ(bytes, 2 * c.expected.size());
        for (size_t i = 0; i < c.expected.size(); ++i) {
            const auto lo = buffer[2 * i], hi = buffer[2 * i + 1];
            // The low byte comes first. For -16384 the bytes are 0x00 and 0xC0, which join to
            // 49152, and the cast to int16_t turns that into -16384.
            EXPECT_EQ(static_cast<int16_t>(lo | (hi << 8)), c.expected[i]) << "sample " << i;
        }
        SDL_FreeWAV(buffer);
    }
}

TEST(WavWriter, AFileThatCannotBeWrittenIsAnError) {
    const auto clip = AudioClip::Silent("Coin", 0.01);
    engine::LogCapture log;
    EXPECT_FALSE(WavWriter::Write(*clip, "/nonexistent-dir/coin.wav"));
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("/nonexistent-dir/coin.wav"), std::string::npos);

    // The same clip then goes to a place that can be written, which shows that the failure above
    // came from the path and not from the clip.
    const std::string path = testing::TempDir() + "coin.wav";
    EXPECT_TRUE(WavWriter::Write(*clip, path));
    EXPECT_EQ(engine::Files::ReadAll(path), WavWriter::Encode(*clip));
    std::remove(path.c_str());
}

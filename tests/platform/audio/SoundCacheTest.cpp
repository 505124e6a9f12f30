/*
 * Checks the on-disk cache of generated sounds: what is accepted on reading, what is written, and
 * when it is left alone. CacheFile builds the file format by hand, apart from SoundCache's own
 * writer, so a test can spoil one property and see Read refuse the file. The last test goes
 * through SoundSynth with a lengths-only backend. It changes the process-wide backend and cache
 * directory and restores both.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "persistence/TempDir.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SoundCache.h"
#include "platform/audio/SoundSynth.h"

using engine::AudioClip;
using engine::SoundCache;

namespace {
constexpr uint64_t kKey = 0x1234abcd5678ef90ull;

// The bytes of a cache file: header fields then samples, each editable before it is written.
struct CacheFile {
    char magic[8] = {'g', 'h', 's', 'o', 'u', 'n', 'd', '1'};
    uint64_t key = kKey;
    uint32_t channels = 1;
    uint32_t reserved = 0;
    uint64_t samples = 0;
    std::vector<float> data;
    std::string extra;  // bytes after the samples

    // Fields are appended one at a time, so padding in the struct never reaches the file. The
    // header is 8 + 8 + 4 + 4 + 8 = 32 bytes, in the machine's own byte order, and the samples
    // follow as raw floats.
    std::string Bytes() const {
        std::string out(reinterpret_cast<const char*>(magic), sizeof magic);
        auto put = [&](const auto& v) { out.append(reinterpret_cast<const char*>(&v), sizeof v); };
        put(key), put(channels), put(reserved), put(samples);
        out.append(reinterpret_cast<const char*>(data.data()), data.size() * sizeof(float));
        return out + extra;
    }
};

// The base every case starts from: 100 samples within -0.5..0.5. The even count lets the same data
// pass as 50 stereo frames.
CacheFile Good() {
    CacheFile f;
    for (int i = 0; i < 100; ++i) f.data.push_back(std::sin(static_cast<float>(i) * 0.3f) * 0.5f);
    f.samples = f.data.size();
    return f;
}
} // namespace

// A cache file comes from outside the game: the header must agree with the file before anything
// is allocated, and an entry that does not is removed so it is made and written again.
TEST(SoundCache, AFileIsReadOnlyWhenItsHeaderAgreesWithItsSizeAndOtherwiseDropped) {
    TempDir dir;
    struct Case {
        const char* what;
        std::function<void(CacheFile&)> change;
        bool read;
    };
    // Each change starts from a good file of 32 + 400 = 432 bytes. One extra byte makes 433 and is
    // refused, just as a header promising 101 samples is. The half-frame case sets the count to
    // the 99 samples left, so the size agrees and only the odd count for two channels is wrong.
    const Case cases[] = {
        {"as written", [](CacheFile&) {}, true},
        {"stereo", [](CacheFile& f) { f.channels = 2; }, true},
        // Read as it says, this one zero-filled 8 GiB at start-up.
        {"a header claiming 2^31 samples", [](CacheFile& f) { f.samples = uint64_t{1} << 31; }, false},
        {"a header claiming 2^61 samples (bytes overflow)", [](CacheFile& f) { f.samples = uint64_t{1} << 61; }, false},
        {"one sample more than the file holds", [](CacheFile& f) { ++f.samples; }, false},
        {"longer than it says", [](CacheFile& f) { f.extra = "x"; }, false},
        {"no samples", [](CacheFile& f) { f.samples = 0, f.data.clear(); }, false},
        {"made for another recipe", [](CacheFile& f) { f.key ^= 1; }, false},
        {"another format", [](CacheFile& f) { f.magic[7] = '2'; }, false},
        {"three channels", [](CacheFile& f) { f.channels = 3; }, false},
        {"stereo with half a frame", [](CacheFile& f) { f.channels = 2, f.data.pop_back(), f.samples = f.data.size(); }, false},
        {"a sample that is not a number", [](CacheFile& f) { f.data[7] = std::numeric_limits<float>::quiet_NaN(); }, false},
        {"a sample beyond full scale", [](CacheFile& f) { f.data[7] = 40.0f; }, false},
    };
    const std::string path = dir / "sound";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CacheFile f = Good();
        c.change(f);
        // The stream is a temporary, closed at the end of this statement, so the bytes are on disk
        // before Read opens the file.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << f.Bytes();
        const auto clip = SoundCache::Read(path, kKey, "beep");
        ASSERT_EQ(clip != nullptr, c.read);
        EXPECT_EQ(std::filesystem::exists(path), c.read) << "a bad entry is removed";
        if (clip) {
            EXPECT_EQ(clip->Samples(), f.data);
            EXPECT_EQ(clip->channels(), static_cast<int>(f.channels));
            // The file holds no name; the clip takes the one passed to Read.
            EXPECT_EQ(clip->name(), "beep");
        }
    }
    // 31 is one byte short of the header, the longest file that cannot hold one.
    for (size_t cut : {size_t{0}, size_t{5}, size_t{31}}) {  // shorter than a header
        SCOPED_TRACE(cut);
        std::ofstream(path, std::ios::binary | std::ios::trunc) << Good().Bytes().substr(0, cut);
        EXPECT_EQ(SoundCache::Read(path, kKey, "beep"), nullptr);
        EXPECT_FALSE(std::filesystem::exists(path));
    }
    // A file that is not there is an ordinary miss: null, as for a bad one.
    EXPECT_EQ(SoundCache::Read(dir / "missing", kKey, "beep"), nullptr);
}

TEST(SoundCache, WhatIsWrittenReadsBackAndNothingIsLeftHalfWritten) {
    TempDir dir;
    const CacheFile f = Good();
    const auto clip = AudioClip::FromFloat("beep", 1, f.data);
    // Neither "deeper" nor "still" exists yet, so a successful Write also shows that missing
    // directories are created.
    const std::string path = SoundCache::PathFor(dir / "deeper/still", kKey);
    ASSERT_TRUE(SoundCache::Write(path, kKey, *clip));
    const auto back = SoundCache::Read(path, kKey, "beep");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->Samples(), f.data);
    size_t files = 0;
    // The bool adds 1 for a regular file and 0 for the directories on the way down.
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir.path)) files += e.is_regular_file();
    EXPECT_EQ(files, 1u) << "no temporary file is left beside it";
    // A length-only clip has a frame count but no samples; Write refuses it, even though a good
    // file already stands at that path.
    EXPECT_FALSE(SoundCache::Write(path, kKey, *AudioClip::LengthOnly("beep", 100))) << "no samples, nothing to keep";
}

// A game that plays nothing needs only each sound's length: it makes no sound and neither reads
// nor writes the cache.
TEST(SoundCache, ABackendThatPlaysNoSamplesGetsLengthsWithoutTheCache) {
    TempDir dir;
    const std::string saved = engine::SoundSynth::CacheDirectory();
    engine::SoundSynth::SetCacheDirectory(dir.str());
    // This must come before Make, which goes by the installed backend when deciding whether
    // samples are needed.
    engine::AudioSystem::UseLengthsOnly();
    engine::SoundSynth synth;
    ASSERT_TRUE(synth.LoadText(R"({"sounds": {"beep": {"length": 0.25, "layers": [{"wave": "sine", "frequency": 440,
        "start": 0, "duration": 0.2}]}}})",
                               "beep.json"));
    const auto clip = synth.Make("beep");
    EXPECT_TRUE(clip->Samples().empty());
    // The length is the sound's own "length" field, not the 0.2 s its only layer lasts.
    EXPECT_DOUBLE_EQ(clip->length(), 0.25);
    EXPECT_TRUE(std::filesystem::is_empty(dir.path));
    // Without this, later tests in the same process would get clips with no samples.
    engine::AudioSystem::SetBackend(nullptr);
    engine::SoundSynth::SetCacheDirectory(saved);
}

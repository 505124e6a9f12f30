// A made sound read back from the user's cache folder: whatever the file holds, nothing larger
// than a made sound is allocated, a file that is read is exactly what its header says, and one
// that is refused is removed so it is made again.
#include <cstring>
#include <filesystem>

#include "FuzzSupport.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/SoundCache.h"
#include "platform/runtime/Files.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::filesystem::path path = fuzz::FreshDir("sounds") / "entry.sound";
    engine::Files::WriteAll(path.string(), std::string(fuzz::Text(data, size)));
    // The key the header names, so the fuzzer gets past the key check and on to the rest.
    uint64_t key = 0;
    if (size >= 16) std::memcpy(&key, data + 8, sizeof key);

    const auto clip = engine::SoundCache::Read(path.string(), key, "fuzzed");
    const bool kept = std::filesystem::exists(path);
    fuzz::Require(kept == (clip != nullptr));
    if (clip) {
        const uint64_t samples = clip->samplesPerChannel() * static_cast<uint64_t>(clip->channels());
        fuzz::Require(samples > 0 && samples <= engine::SoundCache::kMaxSamples);
        fuzz::Require(engine::SoundCache::kHeaderBytes + samples * sizeof(float) == size);
        fuzz::Require(clip->Samples().size() == samples);
    }
    return 0;
}

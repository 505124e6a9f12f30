/*
 * Stores rendered sounds as small binary files and reads them back only when every check passes.
 * Both directions share one header layout and one set of limits, so what Write refuses is what
 * Read would refuse. Read goes from file size to header to samples, and removes the file at the
 * first check that fails; the caller then gets null and can render the sound anew. Values are
 * stored in the machine's own byte order.
 */
#include "platform/audio/SoundCache.h"

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/runtime/Files.h"
#include "platform/runtime/Log.h"

namespace engine {

namespace {
// Written and read as raw bytes, so the order and width of the fields are the file format. The
// defaults are also what Plausible compares the magic with.
struct Header {
    char magic[8] = {'g', 'h', 's', 'o', 'u', 'n', 'd', '1'};
    uint64_t key = 0;
    uint32_t channels = 0;
    uint32_t reserved = 0;
    uint64_t samples = 0;
};
// Padding or a new field would shift the samples and break the size check in Plausible.
static_assert(sizeof(Header) == SoundCache::kHeaderBytes);

// What a header promises, checked against the file's size before a sample is read.
bool Plausible(const Header& h, uint64_t key, uint64_t fileBytes) {
    const Header expected;
    // The sample limit is tested before the multiplication, so the size cannot overflow. A mono
    // sound of 22050 samples must be a file of exactly 32 + 88200 = 88232 bytes.
    return std::memcmp(h.magic, expected.magic, sizeof h.magic) == 0 && h.key == key && (h.channels == 1 || h.channels == 2) &&
           h.reserved == 0 && h.samples > 0 && h.samples <= SoundCache::kMaxSamples && h.samples % h.channels == 0 &&
           fileBytes == SoundCache::kHeaderBytes + h.samples * sizeof(float);
}

void Drop(const std::string& path) {
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
}
} // namespace

std::string SoundCache::PathFor(const std::string& folder, uint64_t key) {
    char file[32];
    // Zero-padded to 16 hex digits: key 255 gives 00000000000000ff.sound.
    std::snprintf(file, sizeof file, "%016llx.sound", static_cast<unsigned long long>(key));
    return Files::Combine(folder, file);
}

std::shared_ptr<AudioClip> SoundCache::Read(const std::string& path, uint64_t key, const std::string& name) {
    std::error_code failed;
    const uint64_t bytes = std::filesystem::file_size(path, failed);
    if (failed) return nullptr;  // not there (or not a file): nothing to drop
    std::ifstream in(path, std::ios::binary);
    Header header;
    if (!in || !in.read(reinterpret_cast<char*>(&header), sizeof header) || !Plausible(header, key, bytes)) {
        Drop(path);
        return nullptr;
    }
    // Allocated only now that the count is known to be within the limit and to match the file's
    // size.
    std::vector<float> samples(static_cast<size_t>(header.samples));
    const bool read = static_cast<bool>(in.read(reinterpret_cast<char*>(samples.data()),
                                                static_cast<std::streamsize>(samples.size() * sizeof(float))));
    bool sane = read && in.peek() == std::char_traits<char>::eof();  // the file did not grow meanwhile
    // The bytes may hold any float, so NaN, infinity and levels outside -1 to 1 are refused; one
    // bad sample rejects the whole file.
    for (size_t i = 0; sane && i < samples.size(); ++i) sane = std::isfinite(samples[i]) && std::fabs(samples[i]) <= 1.0f;
    if (!sane) {
        Drop(path);
        return nullptr;
    }
    return AudioClip::FromFloat(name, static_cast<int>(header.channels), std::move(samples));
}

bool SoundCache::Write(const std::string& path, uint64_t key, const AudioClip& clip) {
    const std::vector<float>& samples = clip.Samples();
    if (samples.empty() || samples.size() > kMaxSamples) return false;  // a reader would refuse it
    try {
        Files::CreateDirectories(Files::DirectoryOf(path));
        // The process id gives each process its own temporary file, and the same folder lets the
        // rename replace the entry in one step.
        const std::string temporary = path + "." + std::to_string(::getpid()) + ".part";
        {
            std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
            Header header;
            header.key = key;
            header.channels = static_cast<uint32_t>(clip.channels());
            header.samples = samples.size();
            out.write(reinterpret_cast<const char*>(&header), sizeof header);
            out.write(reinterpret_cast<const char*>(samples.data()), static_cast<std::streamsize>(samples.size() * sizeof(float)));
            if (!out) {
                // Closed before it is removed; the throw then ends in the handler below, which
                // turns it into one log line and false.
                out.close();
                Drop(temporary);
                throw std::runtime_error("cannot write " + temporary);
            }
        }
        std::filesystem::rename(temporary, path);
        return true;
    } catch (const std::exception& e) {
        Log::Info(std::string("Sound cache not written: ") + e.what());
        return false;
    }
}

} // namespace engine

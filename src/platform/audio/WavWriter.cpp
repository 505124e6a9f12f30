/*
 * Lays a clip's 16-bit samples behind a 44-byte RIFF header in memory; Write sends those same
 * bytes to a file and turns an exception into a log entry and false.
 */
#include "platform/audio/WavWriter.h"

#include <cstdint>

#include "platform/audio/AudioClip.h"
#include "platform/runtime/Files.h"
#include "platform/runtime/Log.h"

namespace engine {

namespace {
// WAV is little-endian whatever the machine is.
void Put(std::string& out, uint32_t value, int bytes) {
    // Low byte first: the value 0x1234 in 2 bytes is appended as 0x34, then 0x12.
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}
} // namespace

std::string WavWriter::Encode(const AudioClip& clip) {
    const auto samples = clip.Int16Samples();
    const auto channels = static_cast<uint32_t>(clip.channels());
    const auto dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    // The RIFF size leaves out its own tag and size field, 8 bytes, hence 36 and not 44: 100
    // samples are 200 data bytes and give 236 here.
    Put(out, 36 + dataBytes, 4);
    out += "WAVEfmt ";
    Put(out, 16, 4);  // format chunk size
    Put(out, 1, 2);   // PCM
    Put(out, channels, 2);
    Put(out, AudioClip::frequency, 4);
    Put(out, AudioClip::frequency * channels * 2, 4);  // bytes per second
    Put(out, channels * 2, 2);                         // bytes per frame
    Put(out, 16, 2);                                   // bits per sample
    out += "data";
    Put(out, dataBytes, 4);
    for (int16_t s : samples) Put(out, static_cast<uint16_t>(s), 2);
    return out;
}

bool WavWriter::Write(const AudioClip& clip, const std::string& path) {
    try {
        Files::WriteAll(path, Encode(clip));
        return true;
    } catch (const std::exception& e) {
        Log::Error("Could not write the sound '" + clip.name() + "' to " + path + ":\n" + e.what());
        return false;
    }
}

} // namespace engine

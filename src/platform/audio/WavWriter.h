#pragma once
#include <string>

namespace engine {

class AudioClip;

// 16-bit PCM WAV of a clip: for listening to the synthesizer's sounds outside the game, and the
// in-memory form the mixer loads.
class WavWriter {
public:
    static std::string Encode(const AudioClip& clip);
    // False, with an error naming the path, when the file cannot be written.
    static bool Write(const AudioClip& clip, const std::string& path);
};

} // namespace engine

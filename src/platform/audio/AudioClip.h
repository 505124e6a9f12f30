#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A sound in memory: interleaved PCM frames (mono or stereo) at 44100 Hz. Float samples lie in
// [-1, 1]; 16-bit input is converted on the way in.
class AudioClip {
public:
    static constexpr int frequency = 44100;

    static std::shared_ptr<AudioClip> FromFloat(std::string name, int channels, std::vector<float> samples);
    static std::shared_ptr<AudioClip> FromInt16(std::string name, int channels, const std::vector<int16_t>& samples);
    // A mono clip of silence, the stand-in for a sound that could not be made.
    static std::shared_ptr<AudioClip> Silent(std::string name, double seconds);
    // A mono clip that has only its length, `frames` samples long: what a backend that plays no
    // samples is handed.
    static std::shared_ptr<AudioClip> LengthOnly(std::string name, size_t frames);

    const std::string& name() const { return clipName; }
    int channels() const { return channelCount; }
    size_t samplesPerChannel() const { return frames; }
    double length() const { return static_cast<double>(samplesPerChannel()) / frequency; }
    // Empty once released: then only the clip's name, channels and length are left.
    const std::vector<float>& Samples() const { return data; }
    // Lets the samples go once a player holds its own copy (the mixer's chunk); the length stays.
    void ReleaseSamples() const;
    std::vector<int16_t> Int16Samples() const;
    float Peak() const;
    bool IsSilent() const { return Peak() == 0.0f; }

    AudioClip(std::string name, int channels, std::vector<float> samples);

private:
    std::string clipName;
    int channelCount = 1;
    mutable std::vector<float> data;
    size_t frames = 0;
};

} // namespace engine

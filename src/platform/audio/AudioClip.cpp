/*
 * Builds clips whose samples are finite, lie within [-1, 1] and form whole frames, and turns them
 * back into 16-bit PCM. The factories all end in the constructor, which cleans the samples and
 * counts the frames. That count is kept apart from the samples, so a clip's length survives
 * ReleaseSamples, and LengthOnly can set it with no samples at all.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

namespace engine {

AudioClip::AudioClip(std::string name, int channels, std::vector<float> samples)
    : clipName(std::move(name)), channelCount(channels == 2 ? 2 : 1), data(std::move(samples)) {
    // A trailing half frame cannot be played; drop it rather than read past the end.
    data.resize(data.size() - data.size() % static_cast<size_t>(channelCount));
    // NaN and infinity become silence; the clamp alone would let a NaN through.
    for (float& s : data) s = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
    frames = data.size() / static_cast<size_t>(channelCount);
}

// Swapping with an empty vector gives the memory back, where clear() would keep the capacity.
void AudioClip::ReleaseSamples() const { std::vector<float>().swap(data); }

std::shared_ptr<AudioClip> AudioClip::FromFloat(std::string name, int channels, std::vector<float> samples) {
    return std::make_shared<AudioClip>(std::move(name), channels, std::move(samples));
}

std::shared_ptr<AudioClip> AudioClip::FromInt16(std::string name, int channels, const std::vector<int16_t>& samples) {
    std::vector<float> converted(samples.size());
    // -32768 becomes -1.0 and 32767 about 0.99997, so the result stays in [-1, 1].
    for (size_t i = 0; i < samples.size(); ++i) converted[i] = static_cast<float>(samples[i]) / 32768.0f;
    return FromFloat(std::move(name), channels, std::move(converted));
}

std::shared_ptr<AudioClip> AudioClip::Silent(std::string name, double seconds) {
    const auto frames = static_cast<size_t>(std::max(0.0, seconds) * frequency);
    return FromFloat(std::move(name), 1, std::vector<float>(frames, 0.0f));
}

std::shared_ptr<AudioClip> AudioClip::LengthOnly(std::string name, size_t frames) {
    auto clip = FromFloat(std::move(name), 1, {});
    clip->frames = frames;
    return clip;
}

std::vector<int16_t> AudioClip::Int16Samples() const {
    // A sample of 0.5 gives 16383.5, which rounds to 16384.
    std::vector<int16_t> out(data.size());
    for (size_t i = 0; i < data.size(); ++i)
        out[i] = static_cast<int16_t>(std::lround(std::clamp(data[i] * 32767.0f, -32768.0f, 32767.0f)));
    return out;
}

float AudioClip::Peak() const {
    float peak = 0;
    for (float s : data) peak = std::max(peak, std::fabs(s));
    return peak;
}

} // namespace engine

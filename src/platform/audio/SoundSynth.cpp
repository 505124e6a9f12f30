/*
 * Renders named sounds from JSON recipes into audio clips. Loading only stores the recipes; Make
 * parses and renders one on first request, remembers the clip by name and hands it to the audio
 * backend to prepare. Rendering adds each layer's notes into one mix of doubles, then fades,
 * scales to the recipe's volume and converts to float. Between Make and Render stands an optional
 * disk cache keyed by the recipe's content. A missing or faulty recipe gives a silent clip and a
 * log line, so callers get a clip in either case.
 */
#include "platform/audio/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <numbers>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SoundCache.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/Files.h"
#include "platform/runtime/JsonText.h"
#include "platform/runtime/KnownKeys.h"
#include "platform/runtime/Log.h"

namespace engine {

namespace {
constexpr double kRate = AudioClip::frequency;
constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr size_t kEdgeFade = 64;  // samples faded at both ends of a one-off sound, against clicks

// One note ready to render: start and gate length in seconds, frequencies in Hz.
struct NoteEvent {
    double start, gate, frequency, frequencyEnd;
};

// Small and fixed, so every build makes the same noise from the same seed.
struct NoiseSource {
    uint32_t state;
    double Next() {
        state = state * 1664525u + 1013904223u;
        // The low bits of such a generator repeat quickly, so the lowest 8 are dropped. The other
        // 24 bits, divided by 2^23 and less 1, give a value from -1 up to just under 1.
        return static_cast<double>(state >> 8) / static_cast<double>(1u << 23) - 1.0;
    }
};

// The level while the gate is open. With attack 0.005, decay 0.05 and sustain 0.7, t = 0.03 is
// halfway through the decay: 1 - 0.3 * 0.5 = 0.85. An attack or decay of zero is skipped by its
// comparison, so nothing is divided by zero.
double EnvelopeLevel(const SynthEnvelope& e, double t) {
    if (t < e.attack) return t / e.attack;
    t -= e.attack;
    if (t < e.decay) return 1.0 - (1.0 - e.sustain) * (t / e.decay);
    return e.sustain;
}

// Halfway from 220 to 880, the exponential sweep is at 440, an equal musical step each way, and
// the linear one at 550.
double Sweep(double from, double to, double progress, bool exponential) {
    if (from == to) return from;
    return exponential ? from * std::pow(to / from, progress) : from + (to - from) * progress;
}

std::vector<NoteEvent> EventsOf(const SynthLayer& layer) {
    if (layer.notes.empty()) return {{layer.start, layer.duration, layer.frequency, layer.frequencyEnd}};
    std::vector<NoteEvent> events;
    // In a tune the layer's two frequencies only set a ratio: 440 to 220 makes every pitched note
    // fall by an octave over its length.
    const double sweepRatio = layer.frequencyEnd / layer.frequency;
    double t = layer.start;
    for (const auto& note : layer.notes) {
        // Half a beat at tempo 120 lasts 0.25 s; with legato 0.85 the gate is open for 0.2125 s of
        // it. Rests add no event but still move the time on.
        const double seconds = note.beats * 60.0 / layer.tempo;
        if (note.frequency > 0) {
            const double f = layer.wave == Waveform::Noise ? layer.frequency : note.frequency;
            events.push_back({t, seconds * layer.legato, f, f * sweepRatio});
        }
        t += seconds;
    }
    return events;
}

void RenderNote(const SynthLayer& layer, const NoteEvent& note, bool loop, NoiseSource& noise, std::vector<double>& mix) {
    const size_t total = mix.size();
    const double release = layer.envelope.release;
    const double span = note.gate + release;
    const auto samples = static_cast<size_t>(std::ceil(span * kRate));
    const auto first = static_cast<size_t>(std::lround(note.start * kRate));
    // The release starts from the level actually reached, so a gate that ends during the attack
    // does not jump: attack 0.1 and gate 0.05 release from 0.5.
    const double gateLevel = EnvelopeLevel(layer.envelope, note.gate);
    double phase = 0, held = noise.Next(), holdPhase = 0, low = 0, highBase = 0;
    // Smoothing factor of a one-pole filter: the share of the remaining distance it covers in each
    // sample.
    const double highCoefficient = layer.highpass > 0 ? 1.0 - std::exp(-kTwoPi * layer.highpass / kRate) : 0.0;
    for (size_t i = 0; i < samples; ++i) {
        size_t at = first + i;
        // A loop's tail is added at the start: in a mix of 1000 frames, index 1003 lands on 3.
        // Render returns early for an empty mix, so `total` is not zero here. A one-off is cut at
        // the end instead.
        if (loop) at %= total;
        else if (at >= total) break;
        const double t = static_cast<double>(i) / kRate;
        const double progress = span > 0 ? t / span : 0;
        double f = Sweep(note.frequency, note.frequencyEnd, progress, layer.exponentialSweep);
        if (layer.vibratoDepth > 0 && layer.vibratoRate > 0)
            f *= std::pow(2.0, layer.vibratoDepth / 12.0 * std::sin(kTwoPi * layer.vibratoRate * t));

        double x = 0;
        switch (layer.wave) {
        case Waveform::Sine: x = std::sin(kTwoPi * phase); break;
        case Waveform::Square:  // centred: a narrow pulse would otherwise carry a constant offset
            // With duty 0.25 the levels are 1.5 and -0.5, which average to zero over a cycle.
            x = (phase < layer.duty ? 1.0 : -1.0) - (2.0 * layer.duty - 1.0);
            break;
        case Waveform::Triangle: x = 4.0 * std::fabs(phase - 0.5) - 1.0; break;
        case Waveform::Saw: x = 2.0 * phase - 1.0; break;
        case Waveform::Noise:
            // A new random value is drawn each time this counter passes 1, so the frequency sets
            // how coarse the noise is, not a pitch.
            holdPhase += f / kRate;
            if (holdPhase >= 1.0) {
                holdPhase -= std::floor(holdPhase);
                held = noise.Next();
            }
            x = held;
            break;
        }
        // The phase is accumulated rather than computed from t, so the wave stays continuous while
        // sweep and vibrato change f.
        phase += f / kRate;
        phase -= std::floor(phase);

        const double level = t < note.gate ? EnvelopeLevel(layer.envelope, t)
                                           : (release > 0 ? gateLevel * (1.0 - (t - note.gate) / release) : 0.0);
        x *= level * layer.gain;
        if (layer.lowpass > 0) {
            // The cut-off moves in a straight line whatever the frequency's sweep. The floor of 1
            // Hz keeps the filter moving when lowpassEnd is 0, as 0 means off only for lowpass.
            const double cutoff = layer.lowpass + (layer.lowpassEnd - layer.lowpass) * progress;
            low += (1.0 - std::exp(-kTwoPi * std::max(cutoff, 1.0) / kRate)) * (x - low);
            x = low;
        }
        if (highCoefficient > 0) {
            // highBase follows the slow part of the signal; taking it away leaves the high part.
            highBase += highCoefficient * (x - highBase);
            x -= highBase;
        }
        mix[at] += x;
    }
}
} // namespace

size_t SoundSynth::Frames(const SoundRecipe& recipe) { return static_cast<size_t>(std::lround(recipe.length * kRate)); }

std::string SoundSynth::DefaultRecipePath() {
    return Files::Combine(Files::Combine(Application::contentPath(), "sounds"), "sounds.json");
}

bool SoundSynth::LoadFile(const std::string& path) {
    std::string text;
    try {
        text = Files::ReadAll(path);
    } catch (const std::exception& e) {
        // Leaves the same state as a failed LoadText: no recipes, no remembered clips, not loaded.
        source = path;
        *sounds = nlohmann::ordered_json::object();
        loaded = false;
        made.clear();
        Log::Error("The sound recipes could not be read; every sound will be silent:\n" + std::string(e.what()));
        return false;
    }
    return LoadText(text, path);
}

bool SoundSynth::LoadText(const std::string& json, const std::string& sourceName) {
    source = sourceName;
    // Clips made from the earlier recipes are forgotten here, so Make renders anew; clips already
    // handed out live on with their holders.
    made.clear();
    loaded = false;
    *sounds = nlohmann::ordered_json::object();
    nlohmann::ordered_json doc;
    if (std::string error; !JsonText::ParseObject(json, doc, error)) {
        Log::Error(source + ": " + error + "; every sound will be silent");
        return false;
    }
    if (!doc.contains("sounds") || !doc["sounds"].is_object()) {
        Log::Error(source + ": field 'sounds' must be an object of name -> recipe; every sound will be silent");
        return false;
    }
    for (const auto& item : doc.items())
        if (item.key() != "sounds")
            Log::Error(source + ": field '" + item.key().substr(0, 200) + "' " + UnknownKeyReason(item.key(), {"sounds"}) +
                       "; it is left out");
    *sounds = doc["sounds"];
    loaded = true;
    return true;
}

std::vector<std::string> SoundSynth::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, recipe] : sounds->items()) names.push_back(name);
    return names;
}

SoundSynth::SoundSynth() : sounds(std::make_unique<nlohmann::ordered_json>(nlohmann::ordered_json::object())) {}
// Destructor and moves are defined here, where the JSON type is complete, as unique_ptr needs it
// to delete the object.
SoundSynth::~SoundSynth() = default;
SoundSynth::SoundSynth(SoundSynth&&) noexcept = default;
SoundSynth& SoundSynth::operator=(SoundSynth&&) noexcept = default;

// The pointer is null after this object has been moved from.
bool SoundSynth::Has(const std::string& name) const { return sounds && sounds->contains(name); }

std::shared_ptr<AudioClip> SoundSynth::Make(const std::string& name) {
    if (const auto it = made.find(name); it != made.end()) return it->second;
    std::shared_ptr<AudioClip> clip;
    if (!loaded) {
        clip = AudioClip::Silent(name, silentLength);  // the file's own error has been logged
    } else if (!sounds->contains(name)) {
        Log::Error(source + ": field 'sounds." + name + "' is missing; the sound will be silent");
        clip = AudioClip::Silent(name, silentLength);
    } else {
        std::string error;
        // The recipe parser reads plain JSON; the order of a recipe's own fields does not matter.
        const nlohmann::json recipeJson = nlohmann::json::parse((*sounds)[name].dump());
        const auto recipe = SoundRecipe::Parse(recipeJson, "sounds." + name, error);
        if (recipe && !AudioSystem::Backend().PlaysSamples()) {
            clip = AudioClip::LengthOnly(name, Frames(*recipe));  // no one will hear it
        } else if (recipe) {
            clip = RenderCached(name, recipeJson, *recipe);
        } else {
            Log::Error(source + ": " + error + "; the sound will be silent");
            clip = AudioClip::Silent(name, silentLength);
        }
    }
    made[name] = clip;
    AudioSystem::Backend().Prepare(clip);
    return clip;
}

namespace {
std::string& CacheFolder() {
    // The environment is read once, on first use; later changes to it have no effect, only
    // SetCacheDirectory does.
    static std::string folder = SoundSynth::DefaultCacheDirectory();
    return folder;
}
} // namespace

void SoundSynth::SetCacheDirectory(std::string directory) { CacheFolder() = std::move(directory); }
const std::string& SoundSynth::CacheDirectory() { return CacheFolder(); }

std::string SoundSynth::DefaultCacheDirectory() {
    // Variables that are set but empty count as unset. "off" yields an empty folder, which
    // RenderCached takes as no cache.
    if (const char* given = std::getenv("GATEHOLD_CACHE_DIR"); given && *given)
        return std::string(given) == "off" ? std::string() : Files::Combine(given, "sounds");
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg) return Files::Combine(xdg, "gatehold/sounds");
    if (const char* home = std::getenv("HOME"); home && *home) return Files::Combine(home, ".cache/gatehold/sounds");
    return {};
}

// Defaults for omitted fields are not part of the text, so a change to them or to the rendering
// needs a new kVersion, or old files would still be used. The sound's name is left out as well:
// equal recipes share one file.
uint64_t SoundSynth::CacheKey(const nlohmann::json& recipe) {
    // FNV-1a over the version, the sample rate and the recipe's JSON (keys sorted).
    const std::string text = std::to_string(kVersion) + "/" + std::to_string(AudioClip::frequency) + "/" + recipe.dump();
    uint64_t h = 14695981039346656037ull;
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

std::shared_ptr<AudioClip> SoundSynth::RenderCached(const std::string& name, const nlohmann::json& recipeJson,
                                                    const SoundRecipe& recipe) {
    if (CacheFolder().empty()) return Render(name, recipe);
    const uint64_t key = CacheKey(recipeJson);
    const std::string path = SoundCache::PathFor(CacheFolder(), key);
    if (auto cached = SoundCache::Read(path, key, name)) return cached;
    auto clip = Render(name, recipe);
    // The result is ignored: when the write fails, the clip is still good and is rendered again at
    // the next start.
    SoundCache::Write(path, key, *clip);
    return clip;
}

std::shared_ptr<AudioClip> SoundSynth::Render(const std::string& name, const SoundRecipe& recipe) {
    std::vector<double> mix(Frames(recipe), 0.0);
    if (mix.empty()) return AudioClip::Silent(name, 0);
    for (size_t i = 0; i < recipe.layers.size(); ++i) {
        // Each layer has its own noise sequence, which runs on through its notes, so the notes of
        // a tune do not repeat the same noise. The unsigned arithmetic may wrap.
        NoiseSource noise{recipe.seed * 2654435761u + static_cast<uint32_t>(i) * 40503u + 1u};
        for (const auto& note : EventsOf(recipe.layers[i])) RenderNote(recipe.layers[i], note, recipe.loop, noise, mix);
    }
    if (!recipe.loop) {
        // At most half the clip, so the two fades do not overlap: 100 frames fade over 50 at each
        // end. The outermost samples become exactly 0.
        const size_t fade = std::min(kEdgeFade, mix.size() / 2);
        for (size_t i = 0; i < fade; ++i) {
            const double k = static_cast<double>(i) / static_cast<double>(fade);
            mix[i] *= k;
            mix[mix.size() - 1 - i] *= k;
        }
    }
    double peak = 0;
    for (double s : mix) peak = std::max(peak, std::fabs(s));
    // Measured after the fades, so the final peak is the volume: peak 1.4 and volume 0.7 give
    // scale 0.5. An all-silent mix has peak 0 and must not be divided by it.
    const double scale = peak > 0 ? recipe.volume / peak : 0.0;
    std::vector<float> samples(mix.size());
    for (size_t i = 0; i < mix.size(); ++i) samples[i] = static_cast<float>(mix[i] * scale);
    return AudioClip::FromFloat(name, 1, std::move(samples));
}

} // namespace engine

/*
 * Turns the JSON description of a sound into a checked SoundRecipe, or into one error that names
 * the field at fault. Parse reads the recipe's own fields and hands each layer to ParseLayer,
 * which reads the envelope and the tune in turn. All of them use Fields, whose readers share a
 * single error string: once it is set, later reads do nothing and the first fault is the one
 * reported. Optional fields that are absent keep the defaults of the structs.
 */
#include "platform/audio/SoundRecipe.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string_view>
#include <vector>

#include "platform/runtime/KnownKeys.h"

namespace engine {

namespace {
using nlohmann::json;

// Half of 44100 samples per second, the highest pitch such a rate can carry; the upper bound of
// every frequency and cut-off field.
constexpr double kNyquist = 22050;

// Reads the optional fields of one object, stopping at the first fault it finds.
class Fields {
public:
    // Keeps references to the node and the error, so both must outlive this object. The error must
    // be empty at the start, since ok() takes any text in it as a fault.
    Fields(const json& node, std::string where, std::string& error) : node(node), where(std::move(where)), error(error) {}

    bool ok() const { return error.empty(); }
    std::string Path(const std::string& key) const { return where + "." + key; }

    // The bounds are inclusive. When the key is absent or refused, `out` keeps its value, so
    // callers put the default there first.
    void Number(const char* key, double& out, double min, double max) {
        if (!ok() || !node.contains(key)) return;
        const json& v = node[key];
        if (!v.is_number() || !std::isfinite(v.get<double>()) || v.get<double>() < min || v.get<double>() > max) {
            std::ostringstream why;
            why << "field '" << Path(key) << "' must be a number from " << min << " to " << max;
            error = why.str();
            return;
        }
        out = v.get<double>();
    }
    void Bool(const char* key, bool& out) {
        if (!ok() || !node.contains(key)) return;
        if (!node[key].is_boolean()) {
            error = "field '" + Path(key) + "' must be true or false";
            return;
        }
        out = node[key].get<bool>();
    }
    // False means either absent or not text; only ok() tells the two apart.
    bool Text(const char* key, std::string& out) {
        if (!ok() || !node.contains(key)) return false;
        if (!node[key].is_string()) {
            error = "field '" + Path(key) + "' must be text";
            return false;
        }
        out = node[key].get<std::string>();
        return true;
    }
    // Does nothing after an earlier fault, so callers may report without checking ok() first.
    void Fail(const std::string& key, const std::string& why) {
        if (ok()) error = "field '" + Path(key) + "' " + why;
    }
    // Refuses the first key of the object that is none of `known`.
    void Known(const std::vector<std::string_view>& known) {
        for (const auto& item : node.items())
            if (ok() && std::find(known.begin(), known.end(), item.key()) == known.end())
                Fail(item.key().substr(0, 200), UnknownKeyReason(item.key(), known));
    }

private:
    const json& node;
    std::string where;
    std::string& error;
};

bool ParseWave(const std::string& name, Waveform& out) {
    static const std::pair<const char*, Waveform> kWaves[] = {{"sine", Waveform::Sine},
                                                              {"square", Waveform::Square},
                                                              {"triangle", Waveform::Triangle},
                                                              {"saw", Waveform::Saw},
                                                              {"noise", Waveform::Noise}};
    for (const auto& [n, w] : kWaves)
        if (name == n) {
            out = w;
            return true;
        }
    return false;
}

// Splits at white space, each token being a note with optional beats: "C5:1 E5:0.5 -:1" gives two
// notes and a rest. Without a colon a note lasts one beat. Text with no token is refused; on
// failure `out` may hold the notes read so far.
bool ParseNotes(const std::string& text, std::vector<SynthLayer::Note>& out) {
    std::istringstream in(text);
    std::string token;
    while (in >> token) {
        const size_t colon = token.find(':');
        SynthLayer::Note note;
        const auto frequency = SoundRecipe::NoteFrequency(token.substr(0, colon));
        if (!frequency) return false;
        note.frequency = *frequency;
        if (colon != std::string::npos) {
            try {
                size_t used = 0;
                note.beats = std::stod(token.substr(colon + 1), &used);
                // The whole rest of the token must be the number, so "C5:1x" fails. Writing
                // !(beats > 0) also refuses NaN, which a plain beats <= 0 would let through.
                if (used != token.size() - colon - 1 || !(note.beats > 0) || note.beats > 64) return false;
            } catch (const std::exception&) {
                // std::stod throws when there is no number, as in "C5:", or when it is out of
                // range.
                return false;
            }
        }
        out.push_back(note);
    }
    return !out.empty();
}

std::optional<SynthLayer> ParseLayer(const json& node, const std::string& where, std::string& error) {
    if (!node.is_object()) {
        error = "field '" + where + "' must be an object";
        return std::nullopt;
    }
    SynthLayer layer;
    Fields f(node, where, error);
    f.Known({"wave", "frequency", "frequencyEnd", "sweep", "start", "duration", "gain", "duty", "vibratoRate",
             "vibratoDepth", "lowpass", "lowpassEnd", "highpass", "tempo", "legato", "envelope", "notes"});
    if (!f.ok()) return std::nullopt;
    std::string wave;
    if (!f.Text("wave", wave)) {
        // If the field was there but not text, Text has already set the error and this message is
        // dropped.
        f.Fail("wave", "is missing: one of sine, square, triangle, saw, noise");
        return std::nullopt;
    }
    if (!ParseWave(wave, layer.wave)) f.Fail("wave", "must be one of sine, square, triangle, saw, noise");
    f.Number("frequency", layer.frequency, 1, kNyquist);
    // The end follows the start unless given: a layer with only frequency 880 stays at 880 instead
    // of sliding to the struct's default of 440. The minimum of 1 Hz matters too, because the
    // synth divides by this frequency.
    layer.frequencyEnd = layer.frequency;
    f.Number("frequencyEnd", layer.frequencyEnd, 1, kNyquist);
    std::string sweep = "exponential";
    if (f.Text("sweep", sweep) && sweep != "linear" && sweep != "exponential")
        f.Fail("sweep", "must be linear or exponential");
    layer.exponentialSweep = sweep == "exponential";
    f.Number("start", layer.start, 0, 60);
    f.Number("duration", layer.duration, 0, 60);
    f.Number("gain", layer.gain, 0, 1);
    f.Number("duty", layer.duty, 0.05, 0.95);
    f.Number("vibratoRate", layer.vibratoRate, 0, 50);
    f.Number("vibratoDepth", layer.vibratoDepth, 0, 12);
    f.Number("lowpass", layer.lowpass, 0, kNyquist);
    // As with the frequency, this must come between the two reads, so a lone lowpass stays
    // constant.
    layer.lowpassEnd = layer.lowpass;
    f.Number("lowpassEnd", layer.lowpassEnd, 0, kNyquist);
    f.Number("highpass", layer.highpass, 0, kNyquist);
    f.Number("tempo", layer.tempo, 20, 2000);
    f.Number("legato", layer.legato, 0.05, 1);
    if (f.ok() && node.contains("envelope")) {
        const json& env = node["envelope"];
        if (!env.is_object()) {
            f.Fail("envelope", "must be an object of attack, decay, sustain, release");
        } else {
            // Reports into the same error string, so a fault in the envelope also makes f.ok()
            // false and the layer is refused below.
            Fields e(env, where + ".envelope", error);
            e.Known({"attack", "decay", "sustain", "release"});
            e.Number("attack", layer.envelope.attack, 0, 30);
            e.Number("decay", layer.envelope.decay, 0, 30);
            e.Number("sustain", layer.envelope.sustain, 0, 1);
            e.Number("release", layer.envelope.release, 0, 30);
        }
    }
    std::string notes;
    if (f.Text("notes", notes) && !ParseNotes(notes, layer.notes))
        f.Fail("notes", "must be notes such as \"C5:1 E5:0.5 -:1\" (name, octave, ':' beats)");
    else if (layer.notes.size() > SoundRecipe::kMaxNotes)
        f.Fail("notes", "must hold at most " + std::to_string(SoundRecipe::kMaxNotes) + " notes");
    if (!f.ok()) return std::nullopt;
    return layer;
}
} // namespace

std::optional<double> SoundRecipe::NoteFrequency(const std::string& note) {
    if (note == "-") return 0.0;
    // Indexed by letter from A, but counted from C, because octave numbers change at C.
    static const int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    if (note.size() < 2 || note[0] < 'A' || note[0] > 'G') return std::nullopt;
    int semitone = kSemitone[note[0] - 'A'];
    size_t i = 1;
    if (note[i] == '#') ++semitone, ++i;
    else if (note[i] == 'b') --semitone, ++i;
    // Exactly one octave digit, 0 to 8, must remain. For "C#" the length test fails first, so
    // note[i] is not compared with a digit past the end.
    if (i + 1 != note.size() || note[i] < '0' || note[i] > '8') return std::nullopt;
    const int octave = note[i] - '0';
    // A is 9 semitones above C, so A4 gives 0 and 440 Hz; C5 gives 12 + 0 - 9 = 3, about 523.25
    // Hz. A flat may leave the octave: Cb4 gives -1 - 9 = -10, the same as B3.
    const int fromA4 = (octave - 4) * 12 + semitone - 9;
    return 440.0 * std::pow(2.0, fromA4 / 12.0);
}

std::optional<SoundRecipe> SoundRecipe::Parse(const nlohmann::json& node, const std::string& where, std::string& error) {
    // Text left from an earlier call would count as a fault and stop every read.
    error.clear();
    if (!node.is_object()) {
        error = "field '" + where + "' must be an object";
        return std::nullopt;
    }
    SoundRecipe recipe;
    Fields f(node, where, error);
    f.Known({"length", "volume", "loop", "seed", "layers"});
    f.Number("length", recipe.length, 0.01, 60);
    f.Number("volume", recipe.volume, 0.01, 0.95);
    f.Bool("loop", recipe.loop);
    // Number reads doubles, which hold every 32-bit integer exactly. The range keeps the cast back
    // defined; a fraction is cut off, so 1.9 becomes 1.
    double seed = recipe.seed;
    f.Number("seed", seed, 0, 4294967295.0);
    recipe.seed = static_cast<uint32_t>(seed);
    if (!f.ok()) return std::nullopt;
    if (!node.contains("layers") || !node["layers"].is_array() || node["layers"].empty() ||
        node["layers"].size() > SoundRecipe::kMaxLayers) {
        f.Fail("layers", "must be a list of 1 to " + std::to_string(SoundRecipe::kMaxLayers) + " layers");
        return std::nullopt;
    }
    for (size_t i = 0; i < node["layers"].size(); ++i) {
        auto layer = ParseLayer(node["layers"][i], where + ".layers[" + std::to_string(i) + "]", error);
        // One bad layer refuses the whole recipe; `error` then has a path such as
        // sounds.Coin.layers[0].wave.
        if (!layer) return std::nullopt;
        recipe.layers.push_back(std::move(*layer));
    }
    return recipe;
}

} // namespace engine

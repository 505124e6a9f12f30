#pragma once
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

namespace engine {

enum class Waveform { Sine, Square, Triangle, Saw, Noise };

// Attack, decay and release in seconds; sustain is a level in [0, 1] held until the gate ends.
struct SynthEnvelope {
    double attack = 0.005;
    double decay = 0.05;
    double sustain = 0.7;
    double release = 0.05;
};

// One note, or one tune of notes, of a single oscillator through its envelope and filters.
struct SynthLayer {
    Waveform wave = Waveform::Sine;
    double frequency = 440;     // Hz; for noise, how often a new random value is drawn
    double frequencyEnd = 440;  // swept to over the note, gate and release
    bool exponentialSweep = true;
    double start = 0;       // seconds into the clip
    double duration = 0.1;  // gate length of the note
    double gain = 0.5;
    double duty = 0.5;          // square only: the fraction of the cycle that is high
    double vibratoRate = 0;     // Hz
    double vibratoDepth = 0;    // semitones
    double lowpass = 0;         // cut-off in Hz, 0 = off
    double lowpassEnd = 0;      // swept to over the note
    double highpass = 0;        // cut-off in Hz, 0 = off
    SynthEnvelope envelope;
    // A tune instead of one note: notes follow each other from `start`, each lasting its beats
    // at `tempo`; the gate holds for `legato` of it. Noise keeps its own rate: its notes give
    // rhythm only.
    struct Note {
        double frequency = 0;  // 0 = rest
        double beats = 1;
    };
    std::vector<Note> notes;
    double tempo = 120;  // beats per minute
    double legato = 0.85;
};

// How one sound is made: its layers summed, scaled so its loudest sample is `volume`.
struct SoundRecipe {
    // Making a sound costs its length times its layers and notes: each has a cap, so a recipe
    // cannot stall the start-up (the length is at most 60 seconds).
    static constexpr size_t kMaxLayers = 16;
    static constexpr size_t kMaxNotes = 512;

    double length = 0.5;  // seconds, exactly
    double volume = 0.7;  // peak level in (0, 1)
    bool loop = false;    // a looping sound wraps its tails round to its start
    uint32_t seed = 1;    // of the noise
    std::vector<SynthLayer> layers;

    // The recipe at `where` (a field path such as "sounds.Coin"); nothing, with `error` naming
    // the field and the fault, when it cannot be used.
    static std::optional<SoundRecipe> Parse(const nlohmann::json& node, const std::string& where, std::string& error);
    // "A4" = 440 Hz; sharps with '#', flats with 'b'; "-" is a rest (0). Nothing when unreadable.
    static std::optional<double> NoteFrequency(const std::string& note);
};

} // namespace engine

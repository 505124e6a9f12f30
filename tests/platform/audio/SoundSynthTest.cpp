/*
 * Checks that recipes in JSON turn into sound: that the game's own sounds are loud enough,
 * unclipped and of the length the recipe states, and that broken recipes turn into silence plus
 * one logged error. A test loads a text or file into a SoundSynth, asks for a clip by name with
 * Make, and measures the float samples with Rms. Where errors count, a LogCapture is made before
 * the load, so that load errors and Make errors land in the same list. The cache directory is
 * shared by all synthesisers of the process, so the cache test has to put the old one back when it
 * ends.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/Enums.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/SoundSynth.h"
#include "platform/runtime/Files.h"
#include "platform/runtime/Log.h"

using engine::AudioClip;
using engine::SoundRecipe;
using engine::SoundSynth;

namespace {
// The enum is walked by number from 0 to Revive, which works only while its values have no gaps
// and Revive is the last one. A sound added after Revive would go untested until the bound is
// moved. The music is no AudioType, so its name is added by hand.
std::vector<std::string> GameSoundNames() {
    std::vector<std::string> names;
    for (int i = 0; i <= static_cast<int>(AudioType::Revive); ++i) names.push_back(ToString(static_cast<AudioType>(i)));
    names.push_back(SoundSynth::musicName);
    return names;
}

// Root mean square of the samples from "from" up to but not including "to". An empty range gives 0
// instead of a division by zero; "to" must not exceed the size, since nothing checks it. The sum
// is kept in double so that many small squares do not lose precision.
double Rms(const std::vector<float>& s, size_t from, size_t to) {
    double sum = 0;
    for (size_t i = from; i < to; ++i) sum += static_cast<double>(s[i]) * s[i];
    return to > from ? std::sqrt(sum / static_cast<double>(to - from)) : 0.0;
}
} // namespace

TEST(SoundSynth, EveryGameSoundIsAudibleUnclippedAndOfItsStatedLength) {
    const std::string path = SoundSynth::DefaultRecipePath();
    // The recipe file is also parsed here without the synthesiser, so the length a clip is held to
    // comes from the file itself and not from the code under test.
    const auto file = nlohmann::json::parse(engine::Files::ReadAll(path));
    engine::LogCapture log;
    SoundSynth synth;
    ASSERT_TRUE(synth.LoadFile(path));
    for (const auto& name : GameSoundNames()) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(file["sounds"].contains(name));
        const double length = file["sounds"][name]["length"].get<double>();
        const auto clip = synth.Make(name);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->name(), name);
        // Seconds times samples per second, rounded to the nearest whole sample. At a rate of
        // 44100, a length of 0.2 gives 8820 samples per channel.
        EXPECT_EQ(clip->samplesPerChannel(), static_cast<size_t>(std::lround(length * AudioClip::frequency)));
        EXPECT_GT(clip->Peak(), 0.3f);
        EXPECT_LT(clip->Peak(), 0.96f);  // headroom: never at the clamp
        // Peak alone would let a single click in a silent clip pass; the mean level over the whole
        // clip shows that there is sound in it.
        EXPECT_GT(Rms(clip->Samples(), 0, clip->Samples().size()), 0.02);
        // The signed samples are added up, so positive and negative halves of a wave cancel out. A
        // mean that stays away from 0 shows that the wave is shifted to one side.
        double sum = 0;
        for (float v : clip->Samples()) sum += v;
        EXPECT_LT(std::fabs(sum / static_cast<double>(clip->Samples().size())), 0.01);  // no constant offset
        // This compares the two handles, not the samples: the second call has to give back the
        // very same clip.
        EXPECT_EQ(synth.Make(name), clip);  // made once
    }
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

TEST(SoundSynth, SoundsAreTheSameOnEveryRun) {
    // Two separate synthesisers each load the recipes, so a clip held by one cannot answer for the
    // other. The samples are compared exactly, without a tolerance, so a noise source seeded by
    // time or by call order would show up here.
    SoundSynth a, b;
    ASSERT_TRUE(a.LoadFile(SoundSynth::DefaultRecipePath()));
    ASSERT_TRUE(b.LoadFile(SoundSynth::DefaultRecipePath()));
    for (const auto& name : {"Hit", "EnemyArrow", "Music", "WarTrumpet"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(a.Make(name)->Samples(), b.Make(name)->Samples());
    }
}

// Both recipes hold the same note, from 0.9 s to 1.1 s in a sound of 1.0 s, so 0.1 s of it lies
// past the end. With "loop" that tail lands on 0 to 0.1 s; without it the tail is dropped. The
// envelope has no attack, decay or release and full sustain, so the note has its full level right
// up to its end.
TEST(SoundSynth, TheMusicLoopsAndItsTailsWrapToItsStart) {
    SoundSynth synth;
    ASSERT_TRUE(synth.LoadText(R"({"sounds": {
        "wrap": {"length": 1.0, "loop": true, "layers": [{"wave": "sine", "frequency": 440, "start": 0.9,
                  "duration": 0.2, "envelope": {"attack": 0, "decay": 0, "sustain": 1, "release": 0}}]},
        "cut":  {"length": 1.0, "layers": [{"wave": "sine", "frequency": 440, "start": 0.9,
                  "duration": 0.2, "envelope": {"attack": 0, "decay": 0, "sustain": 1, "release": 0}}]}}})",
                               "wrap.json"));
    // Plain auto makes a copy of the samples, so they do not depend on the clip handle, which is
    // gone at the end of the line.
    const auto wrap = synth.Make("wrap")->Samples();
    const auto cut = synth.Make("cut")->Samples();
    // A tenth of a second in samples, 4410 at a rate of 44100. The windows below are counted in
    // this unit, and the wrapped tail fills exactly the first one.
    const size_t tenth = AudioClip::frequency / 10;
    EXPECT_GT(Rms(wrap, 0, tenth / 2), 0.3);     // the note's end sounds at the start of the loop
    EXPECT_LT(Rms(cut, 0, tenth / 2), 1e-6);     // a one-off sound is silent until its note starts
    EXPECT_LT(Rms(cut, tenth, 8 * tenth), 1e-6);
    // The last tenth of the sound is where the note plays. Leaving out 100 samples at either side
    // keeps the edges of the note out of the measurement.
    EXPECT_GT(Rms(cut, 9 * tenth + 100, 10 * tenth - 100), 0.3);
}

// Every case is one bad layer, placed as the only layer of the sound "bad" next to a sound that is
// fine. The load must still succeed, "bad" must be silent, and the single error must give the
// source name and the quoted path down to the field, such as
// 'sounds.bad.layers[0].envelope.sustain' for a sustain of 2.
TEST(SoundSynth, ABrokenRecipeIsLoggedWithFileAndFieldAndSoundsSilent) {
    struct Case {
        const char* what;
        const char* json;
        const char* field;  // expected in the error line
    };
    // It stands before the bad sound in the text and is asked for last, after the errors have been
    // counted.
    const char* good = R"("good": {"length": 0.2, "layers": [{"wave": "square", "frequency": 500, "duration": 0.1}]})";
    const Case cases[] = {
        {"bad wave", R"({"wave": "kazoo"})", "sounds.bad.layers[0].wave"},
        {"no wave", R"({"frequency": 300})", "sounds.bad.layers[0].wave"},
        {"frequency out of range", R"({"wave": "sine", "frequency": 30000})", "sounds.bad.layers[0].frequency"},
        {"text for a number", R"({"wave": "sine", "gain": "loud"})", "sounds.bad.layers[0].gain"},
        {"bad envelope", R"({"wave": "sine", "envelope": {"sustain": 2}})", "sounds.bad.layers[0].envelope.sustain"},
        {"envelope not an object", R"({"wave": "sine", "envelope": 3})", "sounds.bad.layers[0].envelope"},
        {"bad notes", R"({"wave": "sine", "notes": "C5:1 H2:1"})", "sounds.bad.layers[0].notes"},
        {"bad beats", R"({"wave": "sine", "notes": "C5:x"})", "sounds.bad.layers[0].notes"},
        {"bad sweep", R"({"wave": "sine", "sweep": "sideways"})", "sounds.bad.layers[0].sweep"},
        {"layer not an object", R"(7)", "sounds.bad.layers[0]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string text = std::string(R"({"sounds": {)") + good + R"(, "bad": {"length": 0.5, "layers": [)" +
                                 c.json + "]}}}";
        SoundSynth synth;
        engine::LogCapture log;
        ASSERT_TRUE(synth.LoadText(text, "broken.json"));
        const auto clip = synth.Make("bad");
        EXPECT_TRUE(clip->IsSilent());
        EXPECT_DOUBLE_EQ(clip->length(), SoundSynth::silentLength);
        // It must be an ASSERT: the lines below read element 0, which does not exist if nothing
        // was logged.
        ASSERT_EQ(log.Errors().size(), 1u);
        EXPECT_NE(log.Errors()[0].find("broken.json"), std::string::npos) << log.Errors()[0];
        // The quotes are part of the search, so a longer or shorter path does not match:
        // 'sounds.bad.layers[0]' is not found in a message about 'sounds.bad.layers[0].wave'.
        EXPECT_NE(log.Errors()[0].find("'" + std::string(c.field) + "'"), std::string::npos) << log.Errors()[0];
        EXPECT_FALSE(synth.Make("good")->IsSilent());  // the rest of the file still plays
    }
}

// Here the whole file or the whole sound is unusable, not just one layer. Each case expects a
// fragment of the message. The text of the first case is 12 characters long and ends after an
// opening brace, so the parser reports column 13, the place where the next key should have
// started.
TEST(SoundSynth, ABrokenOrMissingFileGivesSilenceAndOneError) {
    struct Case {
        const char* what;
        const char* json;
        const char* expected;
        const char* name;
    };
    const Case cases[] = {
        {"not JSON", "{\"sounds\": {", "line 1, column 13: syntax error while parsing object key", "Coin"},
        {"no sounds", R"({"sound": {}})", "field 'sounds'", "Coin"},
        {"recipe list missing", R"({"sounds": {"Coin": {"length": 0.3}}})", "field 'sounds.Coin.layers'", "Coin"},
        {"length out of range", R"({"sounds": {"Coin": {"length": -1, "layers": [{"wave": "sine"}]}}})",
         "field 'sounds.Coin.length'", "Coin"},
        {"sound missing", R"({"sounds": {}})", "field 'sounds.Coin' is missing", "Coin"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SoundSynth synth;
        engine::LogCapture log;
        // The result is left unchecked, as the cases break at different depths; what they share is
        // the silent clip and the one error.
        synth.LoadText(c.json, "sounds-under-test.json");
        const auto clip = synth.Make(c.name);
        synth.Make(c.name);  // asked again: no second error
        EXPECT_TRUE(clip->IsSilent());
        // Silence still has a length, so whoever plays the clip gets one that is not empty.
        EXPECT_GT(clip->length(), 0.0);
        ASSERT_EQ(log.Errors().size(), 1u);
        EXPECT_NE(log.Errors()[0].find("sounds-under-test.json"), std::string::npos) << log.Errors()[0];
        EXPECT_NE(log.Errors()[0].find(c.expected), std::string::npos) << log.Errors()[0];
    }
    SoundSynth synth;
    engine::LogCapture log;
    EXPECT_FALSE(synth.LoadFile("/nonexistent/sounds.json"));
    // After a failed load, Make still returns a clip and adds no error of its own, which the count
    // of 1 below confirms.
    EXPECT_TRUE(synth.Make("Coin")->IsSilent());
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("/nonexistent/sounds.json"), std::string::npos);
}

// A4 is 440 Hz and each semitone multiplies by the twelfth root of 2. C4 lies 9 semitones lower,
// 440 * 2^(-9/12) = 261.626, and A#4 and Bb4 are the same pitch one semitone higher, 466.164. A
// "-" is readable and gives 0, which is different from no value. Refused are letters outside the
// scale, lower case, a missing octave and octaves such as 9 or 44.
TEST(SoundSynth, NoteNamesGiveEqualTemperedPitches) {
    struct Case {
        const char* note;
        double hz;  // < 0: unreadable
    };
    const Case cases[] = {{"A4", 440.0},  {"A5", 880.0},  {"C4", 261.626}, {"A#4", 466.164}, {"Bb4", 466.164},
                          {"E2", 82.407}, {"-", 0.0},     {"H4", -1},      {"C", -1},        {"C9", -1},
                          {"C#", -1},     {"a4", -1},     {"C44", -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.note);
        const auto f = SoundRecipe::NoteFrequency(c.note);
        if (c.hz < 0) {
            EXPECT_FALSE(f.has_value());
        } else {
            ASSERT_TRUE(f.has_value());
            EXPECT_NEAR(*f, c.hz, 0.01);
        }
    }
}

// The cache in a folder of the test's own: the first synthesiser writes, later ones read, and a
// broken or foreign file is made again rather than played.
TEST(SoundSynth, MadeSoundsAreCachedByRecipeAndABrokenCacheFileIsMadeAgain) {
    // The directory applies to every synthesiser in the process, so the old value is kept here and
    // restored at the end for the tests that follow.
    const std::string saved = SoundSynth::CacheDirectory();
    // The process id in the name keeps two test runs on one machine out of each other's folder.
    // The remove_all after it clears what an earlier process with the same id may have left, which
    // would upset the file counts.
    const auto dir = std::filesystem::temp_directory_path() / ("gatehold-sound-cache-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    SoundSynth::SetCacheDirectory(dir.string());
    // "a" and "b" are the same recipe with the fields in a different order, so they must share one
    // cache file. "c" differs from them only in its frequency, 440 instead of 330, and must get
    // its own.
    const std::string recipes = R"({"sounds": {
        "a": {"length": 0.2, "volume": 0.7, "layers": [{"wave": "square", "duty": 0.5, "frequency": 330, "start": 0,
              "duration": 0.1, "gain": 0.5, "envelope": {"attack": 0.002, "decay": 0.02, "sustain": 0.8, "release": 0.01}}]},
        "b": {"layers": [{"duration": 0.1, "frequency": 330, "wave": "square", "duty": 0.5, "start": 0, "gain": 0.5,
              "envelope": {"decay": 0.02, "attack": 0.002, "sustain": 0.8, "release": 0.01}}], "volume": 0.7, "length": 0.2},
        "c": {"length": 0.2, "volume": 0.7, "layers": [{"wave": "square", "duty": 0.5, "frequency": 440, "start": 0,
              "duration": 0.1, "gain": 0.5, "envelope": {"attack": 0.002, "decay": 0.02, "sustain": 0.8, "release": 0.01}}]}}})";
    // A new synthesiser for every call, so nothing made earlier is still in its memory and the
    // cache folder is the only thing carried over.
    auto make = [&](const char* name) {
        SoundSynth synth;
        EXPECT_TRUE(synth.LoadText(recipes, "test sounds"));
        return synth.Make(name);
    };
    // Valid only once the folder exists, because directory_iterator throws on a missing one; hence
    // the first call comes after the first sound has been made.
    auto files = [&] {
        std::vector<std::filesystem::path> out;
        for (const auto& e : std::filesystem::directory_iterator(dir)) out.push_back(e.path());
        return out;
    };

    const auto first = make("a");
    ASSERT_EQ(files().size(), 1u);
    const auto path = files().front();
    EXPECT_EQ(make("b")->Samples(), first->Samples()) << "the same recipe in another order";
    EXPECT_EQ(files().size(), 1u) << "one file per recipe, not per name";
    // The name comes from the request, not from the cache file, which was written when "a" was
    // made.
    EXPECT_EQ(make("b")->name(), "b");

    // Each damage is done to the same file. The make after it writes the file afresh, so the next
    // damage starts from a whole one. The streams are temporaries that close at the end of their
    // statement, so the bytes are in the file before it is read again.
    struct Damage {
        const char* what;
        std::function<void()> apply;
    } damages[] = {
        {"cut short", [&] { std::filesystem::resize_file(path, std::filesystem::file_size(path) / 2); }},
        {"longer than it says", [&] { std::ofstream(path, std::ios::app) << "extra"; }},
        {"not a sound", [&] { std::ofstream(path, std::ios::trunc) << "hello"; }},
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.what);
        d.apply();
        EXPECT_EQ(make("a")->Samples(), first->Samples());
        // A cache file is 32 bytes plus one float per sample: 8820 samples give 4 * 8820 + 32 =
        // 35312 bytes. The exact size shows that the damaged file was replaced, not merely
        // ignored.
        EXPECT_EQ(std::filesystem::file_size(path), sizeof(float) * first->Samples().size() + 32) << "written again";
    }

    EXPECT_NE(make("c")->Samples(), first->Samples());
    EXPECT_EQ(files().size(), 2u);
    // A change in the length alone must change the key, or an edited recipe would keep playing its
    // old sound.
    EXPECT_NE(SoundSynth::CacheKey(nlohmann::json::parse(R"({"length": 0.2})")),
              SoundSynth::CacheKey(nlohmann::json::parse(R"({"length": 0.3})")));

    // The old directory is set again before the folder goes, so the synthesiser is not left
    // pointing at a deleted one.
    SoundSynth::SetCacheDirectory(saved);
    std::filesystem::remove_all(dir);
}

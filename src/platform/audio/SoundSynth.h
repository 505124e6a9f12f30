#pragma once
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/audio/SoundRecipe.h"

namespace engine {

class AudioClip;

// Makes the game's sounds in memory from the recipes of the sound file (name -> recipe), so no
// sound is ever downloaded or read from disk as audio. A sound that cannot be made is logged,
// naming the file and the field, and comes out as a short silence.
class SoundSynth {
public:
    static constexpr double silentLength = 0.1;  // seconds of the stand-in for a broken sound
    static constexpr const char* musicName = "Music";

    static std::string DefaultRecipePath();  // <content>/sounds/sounds.json

    // False, with an error naming the file, when it cannot be read or is no recipe file; every
    // sound then comes out silent.
    bool LoadFile(const std::string& path);
    bool LoadText(const std::string& json, const std::string& sourceName);

    // The sound of that name; made once, then the same clip.
    std::shared_ptr<AudioClip> Make(const std::string& name);
    std::vector<std::string> Names() const;  // in the file's order
    bool IsLoaded() const { return loaded; }
    bool Has(const std::string& name) const { return sounds.contains(name); }

    // Renders a checked recipe: deterministic, exactly `length` seconds, mono.
    static std::shared_ptr<AudioClip> Render(const std::string& name, const SoundRecipe& recipe);

private:
    std::string source = "(no sound file)";
    nlohmann::ordered_json sounds = nlohmann::ordered_json::object();
    bool loaded = false;
    std::map<std::string, std::shared_ptr<AudioClip>> made;
};

} // namespace engine

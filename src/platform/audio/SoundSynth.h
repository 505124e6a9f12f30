#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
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
    SoundSynth();
    ~SoundSynth();
    SoundSynth(SoundSynth&&) noexcept;
    SoundSynth& operator=(SoundSynth&&) noexcept;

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
    bool Has(const std::string& name) const;

    // Renders a checked recipe: deterministic, exactly `length` seconds, mono.
    static std::shared_ptr<AudioClip> Render(const std::string& name, const SoundRecipe& recipe);
    static size_t Frames(const SoundRecipe& recipe);  // what Render makes, in samples

    // Made sounds are kept in this folder, one file per recipe, keyed by a hash of the recipe
    // and kVersion, so a second start reads them instead of synthesising them again. Empty: no
    // cache. By default the user's cache folder ($XDG_CACHE_HOME or ~/.cache, then
    // gatehold/sounds); GATEHOLD_CACHE_DIR names another folder, or "off" for none.
    static void SetCacheDirectory(std::string directory);
    static const std::string& CacheDirectory();
    static std::string DefaultCacheDirectory();
    // Raise it whenever Render's output changes: every cached sound is then made again.
    static constexpr uint32_t kVersion = 1;
    // The key of a recipe (its JSON, whatever the order of its fields) for this version.
    static uint64_t CacheKey(const nlohmann::json& recipe);

private:
    std::string source = "(no sound file)";
    std::unique_ptr<nlohmann::ordered_json> sounds;  // held apart so the header needs no JSON library
    bool loaded = false;
    std::map<std::string, std::shared_ptr<AudioClip>> made;
    std::shared_ptr<AudioClip> RenderCached(const std::string& name, const nlohmann::json& recipeJson, const SoundRecipe& recipe);
};

} // namespace engine

#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class AudioClip;

// Made sounds kept between starts, one file per recipe in a folder of the user's cache: a header
// (magic, key, channels, sample count), then the float samples. The file is outside the game's
// hands (another version, a full disk, a hostile user), so a reader trusts nothing in it: the
// header must agree with the file's own size and the limits of a made sound before anything is
// allocated, and an entry that does not is removed, to be made and written again.
class SoundCache {
public:
    // A made sound is at most this long (the recipes' limit), in samples of all its channels.
    static constexpr uint64_t kMaxSamples = uint64_t{60} * 44100 * 2;
    static constexpr uint64_t kHeaderBytes = 32;

    // The file of `key` in `folder`.
    static std::string PathFor(const std::string& folder, uint64_t key);
    // The sound in the file at `path`, made for `key`, named `name`; null when there is none or
    // the file is not a sound made for that key, in which case the file is removed.
    static std::shared_ptr<AudioClip> Read(const std::string& path, uint64_t key, const std::string& name);
    // Written beside its final name and renamed over it, so a reader never sees half a file
    // (other processes may start at the same moment). A cache that cannot be written is only
    // slower: false, with one information line.
    static bool Write(const std::string& path, uint64_t key, const AudioClip& clip);
};

} // namespace engine

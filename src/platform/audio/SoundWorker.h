#pragma once
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/SoundRecipe.h"

namespace engine {

class AudioClip;

// Makes sounds on a thread of its own, so a first start (no sound cache yet) is not held up by
// them: a clip is handed out at once with its length and no samples (AudioClip::Pending), the
// recipe is rendered and cached on the worker, and the samples are handed to the clip and to
// the backend on the main thread, at the next Deliver (AudioSystem::Update calls it). The worker
// touches no clip and logs nothing; what goes wrong is logged when delivered.
//
// Where there are no threads (the page without them), Available is false and sounds are made
// where they are asked for.
class SoundWorker {
public:
    static bool Available();
    // The process's one worker, started on first use.
    static SoundWorker& Shared();
    // Delivers what the shared worker has made, if it was ever started.
    static void DeliverShared();

    ~SoundWorker();
    SoundWorker(const SoundWorker&) = delete;
    SoundWorker& operator=(const SoundWorker&) = delete;

    // `clip` (pending) gets the samples of `recipe`, also written to the cache at `cachePath`
    // under `key` when the path is not empty.
    void Add(std::shared_ptr<AudioClip> clip, const SoundRecipe& recipe, std::string cachePath, uint64_t key);
    // The clips made since the last call get their samples and go to the backend (Prepare).
    void Deliver();
    // Until every sound asked for is made and delivered (tests, and a quit that must not lose
    // a cache file half done).
    void Finish();
    size_t Waiting() const;

private:
    SoundWorker();
    struct Job {
        std::shared_ptr<AudioClip> clip;  // only the main thread touches it
        SoundRecipe recipe;
        std::string cachePath;
        uint64_t key = 0;
        int channels = 1;
        std::vector<float> samples;
        std::string cacheError;
    };
    void Run();

    mutable std::mutex lock;
    std::condition_variable wake;
    std::deque<std::unique_ptr<Job>> queue, done;
    size_t working = 0;
    bool stopping = false;
    std::thread thread;
};

} // namespace engine

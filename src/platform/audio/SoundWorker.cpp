/*
 * Passes each job along a chain: Add puts it in queue, Run takes it out on the worker thread,
 * renders it and puts it in done, and Deliver takes it from there to fill the clip. One mutex
 * guards both queues, working and stopping, while a job in hand belongs to a single thread and is
 * used without the lock. Available has to be true before Add is called, or the job stays in queue.
 */
#include "platform/audio/SoundWorker.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SoundCache.h"
#include "platform/audio/SoundSynth.h"
#include "platform/runtime/Log.h"

namespace engine {

namespace {
SoundWorker* started = nullptr;
} // namespace

bool SoundWorker::Available() {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    return false;
#else
    return true;
#endif
}

SoundWorker& SoundWorker::Shared() {
    static SoundWorker worker;
    started = &worker;
    return worker;
}

void SoundWorker::DeliverShared() {
    if (started) started->Deliver();
}

SoundWorker::SoundWorker() {
    if (Available()) thread = std::thread([this] { Run(); });
}

SoundWorker::~SoundWorker() {
    {
        std::lock_guard<std::mutex> held(lock);
        // Set under the lock, so Run cannot miss it between testing its condition and going to
        // sleep. A job already begun is still rendered and cached before join returns, but is not
        // delivered.
        stopping = true;
        queue.clear();  // what was not begun is not made; the clips stay silent
    }
    wake.notify_all();
    if (thread.joinable()) thread.join();
    if (started == this) started = nullptr;
}

void SoundWorker::Add(std::shared_ptr<AudioClip> clip, const SoundRecipe& recipe, std::string cachePath, uint64_t key) {
    auto job = std::make_unique<Job>();
    job->clip = std::move(clip);
    job->recipe = recipe;
    job->cachePath = std::move(cachePath);
    job->key = key;
    {
        std::lock_guard<std::mutex> held(lock);
        queue.push_back(std::move(job));
    }
    wake.notify_one();
}

void SoundWorker::Run() {
    for (;;) {
        std::unique_ptr<Job> job;
        {
            std::unique_lock<std::mutex> held(lock);
            wake.wait(held, [this] { return stopping || !queue.empty(); });
            if (stopping) return;
            job = std::move(queue.front());
            queue.pop_front();
            // Counted in the same locked step as the pop; otherwise Finish could see an empty
            // queue and no work while a job is in hand.
            ++working;
        }
        // Rendered into a clip of the worker's own, which no one else sees.
        const auto made = SoundSynth::Render("made", job->recipe);
        if (!job->cachePath.empty()) SoundCache::Write(job->cachePath, job->key, *made, &job->cacheError);
        job->channels = made->channels();
        job->samples = made->Samples();
        {
            std::lock_guard<std::mutex> held(lock);
            done.push_back(std::move(job));
            --working;
        }
        wake.notify_all();
    }
}

void SoundWorker::Deliver() {
    std::deque<std::unique_ptr<Job>> ready;
    {
        std::lock_guard<std::mutex> held(lock);
        // The swap empties done in one step, so the worker is not held up while clips are filled.
        ready.swap(done);
    }
    for (auto& job : ready) {
        if (!job->cacheError.empty()) Log::Info("Sound cache not written: " + job->cacheError);
        job->clip->AdoptSamples(job->channels, std::move(job->samples));
        AudioSystem::Backend().Prepare(job->clip);
    }
}

void SoundWorker::Finish() {
    {
        std::unique_lock<std::mutex> held(lock);
        wake.wait(held, [this] { return stopping || (queue.empty() && working == 0); });
    }
    // Runs after the lock is released, since Deliver takes the same non-recursive mutex.
    Deliver();
}

size_t SoundWorker::Waiting() const {
    std::lock_guard<std::mutex> held(lock);
    return queue.size() + working + done.size();
}

} // namespace engine

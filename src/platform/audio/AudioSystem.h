#pragma once
#include <memory>

#include "platform/audio/AudioBackend.h"

namespace engine {

// Holds the one audio backend every source plays through. It starts as a null backend (tests,
// the replay tool); the window build calls OpenDevice, which puts a null backend that keeps only
// each sound's length in place when there is no sound device.
class AudioSystem {
public:
    static AudioBackend& Backend();
    // Empty puts a fresh null backend in place. Voices of the old backend end with it.
    static void SetBackend(std::unique_ptr<AudioBackend> backend);
    // True when the mixer now plays; otherwise one information line says why the game is silent.
    static bool OpenDevice();
    // A null backend that keeps only each sound's length: nothing is heard, so no sound is made
    // or read from the cache (a game with no sound device, a headless run).
    static void UseLengthsOnly();
    // Once per frame, with the real frame time.
    static void Update(double realSeconds);
    static AudioBackend::SourceId NextSourceId();
};

} // namespace engine

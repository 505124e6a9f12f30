#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>

#include "core/Enums.h"
#include "platform/runtime/Runtime.h"
#include "scenes/GameScenes.h"

// The real game run headless as the replay tool runs it, from a save whose tutorials are done,
// so a run starts as normal play. One exists at a time.
class GameHarness {
public:
    explicit GameHarness(uint64_t seed = 7);
    ~GameHarness();

    void Frame();
    bool RunUntil(GameState state, int maxFrames);
    // From the menu into a run, then until the queue stands full.
    bool StartPlaying(int warmUpFrames = 1200);
    // One frame of play, with the taps of a player who shoots more than he lets in and picks
    // what the game offers.
    void PlayFrame();
    GameState State() const;
    uint64_t Frames() const { return frames; }

private:
    std::filesystem::path dir;
    std::unique_ptr<engine::Runtime> rt;
    std::unique_ptr<GameBoot> boot;
    uint64_t frames = 0;
};

// The heap allocations made so far by this process (operator new of every kind).
uint64_t AllocationCount();
uint64_t AllocatedBytes();

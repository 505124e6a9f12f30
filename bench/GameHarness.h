#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "core/Enums.h"
#include "platform/runtime/Math.h"
#include "platform/runtime/Runtime.h"
#include "scenes/GameScenes.h"

// The real game run headless as the replay tool runs it, from a save whose tutorials are done,
// so a run starts as normal play. One exists at a time.
class GameHarness {
public:
    explicit GameHarness(uint64_t seed = 7, engine::Vec2 screen = {1920, 1080});
    ~GameHarness();

    void Frame();
    bool RunUntil(GameState state, int maxFrames);
    // From the menu into a run, then until the queue stands full.
    bool StartPlaying(int warmUpFrames = 1200);

    // One frame of a player who looks at the game ten times a second: shoots the enemy first in
    // line and lets an ally in, picks the first gadget offered, revives, restarts after game over
    // and starts a run from the menu. Every tap lands where the button is drawn.
    void PlayFrame();
    // A tap in the middle of the active button of that name ("Parent/Child" narrows it down);
    // false when none is shown.
    bool TapButton(const std::string& nameOrPath);

    GameState State() const;
    // In a run, with as many characters in line as there are places for them.
    bool QueueFull() const;
    bool GadgetSlotsFull() const;
    uint64_t Frames() const { return frames; }
    // Frames spent in each game state (by its number) since the harness started.
    const std::array<uint64_t, 32>& StateFrames() const { return stateFrames; }
    // "InGame 3600, Gadget 12, ..." for the states with any frames.
    std::string StateSummary() const;

private:
    std::filesystem::path dir;
    std::unique_ptr<engine::Runtime> rt;
    std::unique_ptr<GameBoot> boot;
    uint64_t frames = 0;
    std::array<uint64_t, 32> stateFrames{};
    bool gadgetChosen = false;
};

// The heap allocations made so far by this process (operator new of every kind).
uint64_t AllocationCount();
uint64_t AllocatedBytes();

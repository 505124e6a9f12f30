#pragma once
#include <SDL_events.h>

#include <functional>
#include <string>

#include "platform/runtime/Math.h"

namespace engine {

class PlayerInput;

// Collects the platform's input as it arrives and hands it out once per frame, in the order it
// came. A tap (touch or left click, on release) goes first to the UI hook, then performs every
// tap-bound action of each active PlayerInput, whatever the hook answered; while those actions
// run, IsTapTakenByUI tells a handler whether the UI took this tap, so a tap on a button that
// closed its panel is not also a tap on the battlefield. A key performs the actions bound to it.
class InputSystem {
public:
    static void QueueTap(Vec2 bottomLeftPixels);
    static void QueueKey(SDL_Keycode key);
    static void QueueAction(const std::string& name);  // performs it as if its binding fired
    // Left-button releases, finger lifts and key presses (not repeats). SDL gives positions from
    // the top: mouse rows in window points, fingers as fractions of the drawable area; both come
    // out as drawable pixels from the left and bottom edges. Mouse events that SDL made up from
    // a touch, and touches made up from the mouse, are dropped: each tap counts once.
    static void ProcessSDLEvent(const SDL_Event& event, int drawableW, int drawableH);
    // Once per frame, in the runtime's event phase. Input queued by a handler waits a frame.
    static void Dispatch();

    // Wired by the game to the UI event system: whether a UI element took the tap.
    inline static std::function<bool(Vec2)> uiClickHook;
    static bool LastTapHandledByUI();
    // True only while the tap-bound actions of a tap that the UI took are being performed.
    static bool IsTapTakenByUI();

    // Drops queued input, the hook and the last answer (tests, scene resets).
    static void Reset();
    static size_t PendingCount();

    static void Register(PlayerInput* input);
    static void Unregister(PlayerInput* input);
};

} // namespace engine

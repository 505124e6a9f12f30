#pragma once
#include <SDL_events.h>

namespace engine {

// Which of the browser's touches are taps. SDL sends every touch that ends as a finger lift,
// also one the browser cancelled (it took the touch for a gesture of its own, a call came in)
// and one that dragged across the screen; the game would take each lift for a tap where the
// finger left. A tap is a touch that stays within `slopCssPixels` of where it began and is not
// cancelled. The page tells of cancellations (MarkCancelled, from its touchcancel listener,
// which runs before SDL's), in order with SDL's own events.
class BrowserTouch {
public:
    static constexpr double slopCssPixels = 10;

    // Whether the event goes on to the game's input: every one but the lift of a touch that was
    // no tap. `cssWidth` and `cssHeight` are the canvas's size in CSS pixels.
    static bool Passes(const SDL_Event& event, double cssWidth, double cssHeight);
    // Queues the cancellation of the touch `finger` behind the events SDL has queued so far.
    static void MarkCancelled(SDL_FingerID finger);
    // Lets the page tell of cancelled touches (once, at start).
    static void Install();
};

} // namespace engine

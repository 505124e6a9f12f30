#include "platform/web/BrowserTouch.h"

#include <emscripten.h>

#include <cmath>
#include <unordered_map>

namespace engine {

namespace {
struct Touch {
    float x = 0, y = 0;  // where it began, as SDL gives it: fractions of the canvas
    bool tap = true;     // still within the slop and not cancelled
};
struct State {
    Uint32 cancelEvent = 0;  // SDL's user event type for a cancellation, once registered
    std::unordered_map<SDL_FingerID, Touch> touches;
};
State& S() {
    static State state;
    return state;
}

bool WithinSlop(const Touch& t, float x, float y, double cssWidth, double cssHeight) {
    const double dx = (x - t.x) * cssWidth, dy = (y - t.y) * cssHeight;
    return std::hypot(dx, dy) <= BrowserTouch::slopCssPixels;
}

// Capture on the window runs before SDL's listener on the canvas. A touchcancel cannot be
// cancelled, yet SDL asks to for every touch end, and Chromium warns each time: the page
// answers that call itself for an event that cannot be cancelled.
EM_JS(void, WatchCancellations, (), {
    window.addEventListener('touchcancel', function (event) {
        if (!event.cancelable) event.preventDefault = function () {};
        for (var i = 0; i < event.changedTouches.length; i++)
            Module._gatehold_touch_cancelled(event.changedTouches[i].identifier);
    }, true);
});
} // namespace

void BrowserTouch::Install() {
    if (S().cancelEvent != 0) return;
    const Uint32 type = SDL_RegisterEvents(1);
    if (type == static_cast<Uint32>(-1)) return;
    S().cancelEvent = type;
    WatchCancellations();
}

void BrowserTouch::MarkCancelled(SDL_FingerID finger) {
    if (S().cancelEvent == 0) return;
    SDL_Event e{};
    e.type = S().cancelEvent;
    e.user.code = static_cast<Sint32>(finger);  // the page's identifiers are small integers
    SDL_PushEvent(&e);
}

bool BrowserTouch::Passes(const SDL_Event& event, double cssWidth, double cssHeight) {
    auto& touches = S().touches;
    if (S().cancelEvent != 0 && event.type == S().cancelEvent) {
        const auto it = touches.find(static_cast<SDL_FingerID>(event.user.code));
        if (it != touches.end()) it->second.tap = false;
        return false;
    }
    switch (event.type) {
    case SDL_FINGERDOWN:
        touches[event.tfinger.fingerId] = Touch{event.tfinger.x, event.tfinger.y, true};
        return true;
    case SDL_FINGERMOTION: {
        const auto it = touches.find(event.tfinger.fingerId);
        if (it != touches.end() && !WithinSlop(it->second, event.tfinger.x, event.tfinger.y, cssWidth, cssHeight))
            it->second.tap = false;
        return true;
    }
    case SDL_FINGERUP: {
        const auto it = touches.find(event.tfinger.fingerId);
        if (it == touches.end()) return true;  // began before the game listened: as it was
        const bool tap = it->second.tap && WithinSlop(it->second, event.tfinger.x, event.tfinger.y, cssWidth, cssHeight);
        touches.erase(it);
        return tap;
    }
    default: return true;
    }
}

} // namespace engine

extern "C" EMSCRIPTEN_KEEPALIVE void gatehold_touch_cancelled(int identifier) {
    engine::BrowserTouch::MarkCancelled(static_cast<SDL_FingerID>(identifier));
}

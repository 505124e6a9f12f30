#pragma once
#include <functional>

namespace engine {

// The page itself: it going hidden (another tab, the phone's home screen, the screen turned
// off) and coming back. A hidden page gets no more frames, so the listener runs at once, from
// the browser's event, not in a later frame.
class BrowserPage {
public:
    static void OnHiddenChanged(std::function<void(bool hidden)> listener);
};

} // namespace engine

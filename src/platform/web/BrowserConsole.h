#pragma once

namespace engine {

// Sends the game's log to the browser console: information to console.log, errors to
// console.error, so the page's own tools (and the browser test) tell the two apart.
class BrowserConsole {
public:
    static void Install();
};

} // namespace engine

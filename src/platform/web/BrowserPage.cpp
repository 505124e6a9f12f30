#include "platform/web/BrowserPage.h"

#include <emscripten.h>

#include <utility>

namespace engine {

namespace {
std::function<void(bool)>& Listener() {
    static std::function<void(bool)> listener;
    return listener;
}
bool& Hidden() {
    static bool hidden = false;
    return hidden;
}

// pagehide as well: some phone browsers leave a page without a visibility change.
EM_JS(void, WatchPage, (), {
    const report = (hidden) => Module._gatehold_page_hidden(hidden ? 1 : 0);
    document.addEventListener('visibilitychange', () => report(document.visibilityState === 'hidden'));
    window.addEventListener('pagehide', () => report(true));
    window.addEventListener('pageshow', () => report(document.visibilityState === 'hidden'));
});
} // namespace

void BrowserPage::OnHiddenChanged(std::function<void(bool)> listener) {
    const bool first = !Listener();
    Listener() = std::move(listener);
    if (first) WatchPage();
}

} // namespace engine

extern "C" EMSCRIPTEN_KEEPALIVE void gatehold_page_hidden(int hidden) {
    const bool now = hidden != 0;
    if (now == engine::Hidden()) return;  // each change once, whichever event told it first
    engine::Hidden() = now;
    if (const auto& listener = engine::Listener()) listener(now);
}

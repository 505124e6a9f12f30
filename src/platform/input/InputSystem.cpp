#include "platform/input/InputSystem.h"

#include <SDL_touch.h>
#include <SDL_video.h>

#include <algorithm>
#include <variant>
#include <vector>

#include "platform/input/PlayerInput.h"

namespace engine {

namespace {
struct Tap {
    Vec2 position;
};
struct Key {
    SDL_Keycode key;
};
struct Named {
    std::string name;
};
using Pending = std::variant<Tap, Key, Named>;

struct State {
    std::vector<Pending> queue;
    std::vector<Pending> spareQueue;          // storage handed back and forth with the queue
    std::vector<PlayerInput*> inputSnapshot;  // storage for PerformOnEveryInput
    std::vector<PlayerInput*> inputs;  // enabled and active, in the order they became so
    bool lastTapHandledByUI = false;
    bool performingTakenTap = false;  // while the actions of a tap the UI took run
};
State& S() {
    static State s;
    return s;
}

bool StillRegistered(PlayerInput* input) {
    const auto& inputs = S().inputs;
    return std::find(inputs.begin(), inputs.end(), input) != inputs.end();
}

// Performs on a snapshot: a handler may enable or disable inputs while it runs.
template <class Match>
void PerformOnEveryInput(Match matches, Vec2 value, bool keepValue) {
    // Not re-entered (input queued by a handler waits for the next dispatch), so one buffer does.
    std::vector<PlayerInput*>& snapshot = S().inputSnapshot;
    snapshot.assign(S().inputs.begin(), S().inputs.end());
    for (PlayerInput* input : snapshot) {
        if (!StillRegistered(input) || !input->IsActiveAndEnabled()) continue;
        for (const auto& action : input->actions.Actions())
            if (matches(*action)) action->Perform(keepValue ? action->ReadValue<Vec2>() : value);
    }
}

// Scale from window points to drawable pixels (they differ on high-density screens).
Vec2 PointScale(Uint32 windowId, int drawableW, int drawableH) {
    SDL_Window* window = windowId ? SDL_GetWindowFromID(windowId) : nullptr;
    int w = 0, h = 0;
    if (window) SDL_GetWindowSize(window, &w, &h);
    if (w <= 0 || h <= 0) return {1, 1};
    return {static_cast<float>(drawableW) / static_cast<float>(w), static_cast<float>(drawableH) / static_cast<float>(h)};
}
} // namespace

void InputSystem::QueueTap(Vec2 bottomLeftPixels) { S().queue.emplace_back(Tap{bottomLeftPixels}); }
void InputSystem::QueueKey(SDL_Keycode key) { S().queue.emplace_back(Key{key}); }
void InputSystem::QueueAction(const std::string& name) { S().queue.emplace_back(Named{name}); }

void InputSystem::ProcessSDLEvent(const SDL_Event& event, int drawableW, int drawableH) {
    switch (event.type) {
    case SDL_MOUSEBUTTONUP: {
        if (event.button.button != SDL_BUTTON_LEFT || event.button.which == SDL_TOUCH_MOUSEID) return;
        const Vec2 scale = PointScale(event.button.windowID, drawableW, drawableH);
        // Pixel rows: the top row (0) is the bottom-left system's row drawableH - 1.
        const float x = static_cast<float>(event.button.x) * scale.x;
        const float y = static_cast<float>(drawableH) - 1.0f - static_cast<float>(event.button.y) * scale.y;
        QueueTap({x, std::max(0.0f, y)});
        return;
    }
    case SDL_FINGERUP:
        if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
        QueueTap({event.tfinger.x * static_cast<float>(drawableW), (1.0f - event.tfinger.y) * static_cast<float>(drawableH)});
        return;
    case SDL_KEYDOWN:
        if (!event.key.repeat) QueueKey(event.key.keysym.sym);
        return;
    default:
        return;
    }
}

void InputSystem::Dispatch() {
    // The queue's storage and the spare swap places: a steady frame allocates nothing.
    std::vector<Pending> pending = std::move(S().spareQueue);
    pending.clear();
    pending.swap(S().queue);
    for (const auto& item : pending) {
        if (const auto* tap = std::get_if<Tap>(&item)) {
            // Copied first: the hook may replace itself while it runs.
            const auto hook = uiClickHook;
            S().lastTapHandledByUI = hook ? hook(tap->position) : false;
            S().performingTakenTap = S().lastTapHandledByUI;
            PerformOnEveryInput([](const InputAction& a) { return a.IsBoundToTap(); }, tap->position, false);
            S().performingTakenTap = false;
        } else if (const auto* key = std::get_if<Key>(&item)) {
            const SDL_Keycode code = key->key;
            PerformOnEveryInput([code](const InputAction& a) { return a.IsBoundToKey(code); }, {}, true);
        } else if (const auto* named = std::get_if<Named>(&item)) {
            const std::string& name = named->name;
            PerformOnEveryInput([&name](const InputAction& a) { return a.name() == name; }, {}, true);
        }
    }
    pending.clear();
    S().spareQueue = std::move(pending);
}

bool InputSystem::LastTapHandledByUI() { return S().lastTapHandledByUI; }
bool InputSystem::IsTapTakenByUI() { return S().performingTakenTap; }

void InputSystem::Reset() {
    S().queue.clear();
    S().lastTapHandledByUI = false;
    S().performingTakenTap = false;
    uiClickHook = nullptr;
}

size_t InputSystem::PendingCount() { return S().queue.size(); }

void InputSystem::Register(PlayerInput* input) {
    if (!StillRegistered(input)) S().inputs.push_back(input);
}

void InputSystem::Unregister(PlayerInput* input) { std::erase(S().inputs, input); }

} // namespace engine

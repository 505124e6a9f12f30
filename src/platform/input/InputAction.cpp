#include "platform/input/InputAction.h"

#include <algorithm>

namespace engine {

int InputAction::PerformedEvent::Subscribe(Handler handler) {
    const int token = nextToken++;
    handlers.emplace_back(token, std::move(handler));
    return token;
}

void InputAction::PerformedEvent::Unsubscribe(int token) {
    std::erase_if(handlers, [&](const auto& entry) { return entry.first == token; });
}

void InputAction::PerformedEvent::Invoke(const CallbackContext& context) {
    // A handler may subscribe or unsubscribe others: those removed meanwhile are skipped, those
    // added wait for the next performance.
    std::vector<int> tokens;
    for (const auto& entry : handlers) tokens.push_back(entry.first);
    for (int token : tokens) {
        const auto it = std::find_if(handlers.begin(), handlers.end(), [&](const auto& e) { return e.first == token; });
        if (it == handlers.end()) continue;
        Handler handler = it->second;  // a copy: unsubscribing itself must not destroy what runs
        handler(context);
    }
}

InputAction::InputAction(std::string name, InputActionType type, std::vector<std::string> bindings,
                         std::vector<SDL_Keycode> keys)
    : actionName(std::move(name)), actionType(type), bindingPaths(std::move(bindings)), boundKeys(std::move(keys)) {}

bool InputAction::IsBoundToTap() const {
    return std::find(bindingPaths.begin(), bindingPaths.end(), tapBinding) != bindingPaths.end();
}

bool InputAction::IsBoundToKey(SDL_Keycode key) const {
    return std::find(boundKeys.begin(), boundKeys.end(), key) != boundKeys.end();
}

void InputAction::Perform(Vec2 newValue) {
    value = newValue;
    everPerformed = true;
    performed.Invoke(CallbackContext{this});
}

template <>
Vec2 InputAction::ReadValue<Vec2>() const {
    return value;
}

template <>
float InputAction::ReadValue<float>() const {
    return everPerformed ? 1.0f : 0.0f;
}

} // namespace engine

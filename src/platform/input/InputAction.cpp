/*
 * Holds a named input action with its bindings, its last value and the handlers to call when it is
 * performed. Perform stores the value and then invokes the event, which walks a shared snapshot of
 * the handler list. Subscribing and unsubscribing go through Writable, which copies the list if a
 * snapshot still shares it.
 */
#include "platform/input/InputAction.h"

#include <algorithm>

namespace engine {

InputAction::PerformedEvent::Entries& InputAction::PerformedEvent::Writable() {
    if (!handlers) handlers = std::make_shared<Entries>();
    else if (handlers.use_count() > 1) handlers = std::make_shared<Entries>(*handlers);
    return *handlers;
}

bool InputAction::PerformedEvent::IsSubscribed(int token) const {
    return handlers && std::any_of(handlers->begin(), handlers->end(), [&](const auto& e) { return e.first == token; });
}

int InputAction::PerformedEvent::Subscribe(Handler handler) {
    // Tokens count upwards, so removing a handler does not free its token for another.
    const int token = nextToken++;
    Writable().emplace_back(token, std::move(handler));
    return token;
}

void InputAction::PerformedEvent::Unsubscribe(int token) {
    // Checking first avoids copying the list for an unknown token.
    if (!IsSubscribed(token)) return;
    std::erase_if(Writable(), [&](const auto& entry) { return entry.first == token; });
}

void InputAction::PerformedEvent::Invoke(const CallbackContext& context) {
    // A handler may subscribe or unsubscribe others: those removed meanwhile are skipped, those
    // added wait for the next performance. The snapshot keeps each handler alive while it runs,
    // even one that unsubscribes itself.
    const auto snapshot = handlers;
    if (!snapshot) return;
    for (const auto& [token, handler] : *snapshot)
        if (IsSubscribed(token)) handler(context);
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
    // Stored before the event fires, so handlers that read the action see the new value.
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
    // Reports whether the action has ever been performed, not the size of the value.
    return everPerformed ? 1.0f : 0.0f;
}

} // namespace engine

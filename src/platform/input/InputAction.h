#pragma once
#include <SDL_keycode.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/runtime/Math.h"

namespace engine {

enum class InputActionType { Value, Button };

// A named thing the player can do, with the gestures and keys bound to it. Its `performed`
// notification goes to each subscriber, in the order they subscribed.
class InputAction {
public:
    static constexpr const char* tapBinding = "<Pointer>/tap";

    struct CallbackContext {
        const InputAction* action = nullptr;
        template <class T>
        T ReadValue() const {
            return action->ReadValue<T>();
        }
    };
    using Handler = std::function<void(const CallbackContext&)>;

    class PerformedEvent {
    public:
        // The token identifies this subscription alone; 0 is never a token.
        int Subscribe(Handler handler);
        void Unsubscribe(int token);
        size_t SubscriberCount() const { return handlers ? handlers->size() : 0; }

    private:
        friend class InputAction;
        using Entries = std::vector<std::pair<int, Handler>>;
        void Invoke(const CallbackContext& context);
        Entries& Writable();
        bool IsSubscribed(int token) const;
        // Shared with a running performance instead of copied for it; a change made meanwhile
        // copies the list first.
        std::shared_ptr<Entries> handlers;
        int nextToken = 1;
    };

    InputAction(std::string name, InputActionType type, std::vector<std::string> bindings, std::vector<SDL_Keycode> keys);
    InputAction(const InputAction&) = delete;
    InputAction& operator=(const InputAction&) = delete;

    const std::string& name() const { return actionName; }
    InputActionType type() const { return actionType; }
    const std::vector<std::string>& bindings() const { return bindingPaths; }
    bool IsBoundToTap() const;
    bool IsBoundToKey(SDL_Keycode key) const;

    PerformedEvent performed;

    // Vec2: the last position it was performed with (screen pixels from the left and bottom);
    // float: 1 for a button once it has been performed.
    template <class T>
    T ReadValue() const;

    // Stores the value, then notifies every subscriber.
    void Perform(Vec2 value);

private:
    std::string actionName;
    InputActionType actionType;
    std::vector<std::string> bindingPaths;
    std::vector<SDL_Keycode> boundKeys;
    Vec2 value;
    bool everPerformed = false;
};

template <>
Vec2 InputAction::ReadValue<Vec2>() const;
template <>
float InputAction::ReadValue<float>() const;

} // namespace engine

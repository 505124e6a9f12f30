#pragma once
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/runtime/Ref.h"

namespace engine::ui {

// A list of bindings invoked in the order they were added (a button's click, a slider's change).
template <class... Args>
class UIEvent {
public:
    using Listener = std::function<void(Args...)>;

    void AddListener(Listener listener) {
        if (!listener) return;
        Writable().push_back(std::move(listener));
    }
    void RemoveAllListeners() { listeners.reset(); }
    size_t ListenerCount() const { return listeners ? listeners->size() : 0; }

    // The list as it stands is invoked, so a binding that adds or removes bindings affects only
    // the next call. The list is shared with a running call rather than copied for it (a click
    // allocates nothing); a change made meanwhile copies it first.
    void Invoke(Args... args) const {
        const auto snapshot = listeners;
        if (!snapshot) return;
        for (const Listener& l : *snapshot) l(args...);
    }

private:
    std::vector<Listener>& Writable() {
        if (!listeners) listeners = std::make_shared<std::vector<Listener>>();
        else if (listeners.use_count() > 1) listeners = std::make_shared<std::vector<Listener>>(*listeners);
        return *listeners;
    }
    std::shared_ptr<std::vector<Listener>> listeners;
};

// A binding to a method of a component (or object); it does nothing once the target is
// destroyed, as a scene binding to a dead object would.
template <class T>
std::function<void()> Bind(T* target, void (T::*method)()) {
    Ref<T> ref(target);
    return [ref, method]() {
        if (T* t = ref.Get()) (t->*method)();
    };
}

// The same with a fixed argument, as a designer binds PauseGame(true).
template <class T, class P, class A>
std::function<void()> Bind(T* target, void (T::*method)(P), A argument) {
    Ref<T> ref(target);
    return [ref, method, argument]() {
        if (T* t = ref.Get()) (t->*method)(argument);
    };
}

} // namespace engine::ui

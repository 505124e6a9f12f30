#pragma once
#include <memory>

namespace engine {

// Shared by an object and every handle to it; cleared the moment the object is destroyed,
// long before its memory goes at the end of the frame.
struct LiveToken {
    bool alive = true;
};

// A handle that can tell whether what it points at is still alive. Static `instance` fields
// are Refs, so a manager can ask whether the one it knows of still exists.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : ptr(object), token(object ? object->LiveTokenPtr() : nullptr) {}
    template <class U>
    Ref(const Ref<U>& other) : ptr(other.Get()), token(other.Get() ? other.Get()->LiveTokenPtr() : nullptr) {}

    bool IsAlive() const { return ptr != nullptr && token && token->alive; }
    explicit operator bool() const { return IsAlive(); }
    T* Get() const { return IsAlive() ? ptr : nullptr; }
    T* operator->() const { return ptr; }
    T& operator*() const { return *ptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* o) const { return Get() == o; }
    void Reset() {
        ptr = nullptr;
        token.reset();
    }

private:
    T* ptr = nullptr;
    std::shared_ptr<LiveToken> token;
};

} // namespace engine

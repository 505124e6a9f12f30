#pragma once
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>

namespace engine {

enum class WaitKind { None, Frame, ScaledSeconds, RealSeconds };

// A timed sequence: a C++20 coroutine that a component starts and the runtime resumes once per
// frame, after the per-frame updates, when its wait is over.
class Sequence {
public:
    struct promise_type {
        WaitKind wait = WaitKind::None;
        double until = 0;          // scaled or real time at which the wait ends
        uint64_t waitFrame = 0;    // frame in which the wait began; never resumed in that frame
        bool failed = false;

        Sequence get_return_object() { return Sequence(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
        // Frames come from a recycling pool (steady play starts sequences without allocating).
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : handle(h) {}
    Sequence(Sequence&& o) noexcept : handle(o.handle) { o.handle = nullptr; }
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            if (handle) handle.destroy();
            handle = o.handle;
            o.handle = nullptr;
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() {
        if (handle) handle.destroy();
    }

    Handle Release() {
        Handle h = handle;
        handle = nullptr;
        return h;
    }

private:
    Handle handle;
};

// Identifies one started sequence, to stop it alone.
struct SequenceHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

namespace detail {
void BeginWait(Sequence::promise_type& promise, WaitKind kind, double seconds);
}

// co_await NextFrame{}: resume in the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const { detail::BeginWait(h.promise(), WaitKind::Frame, 0); }
    void await_resume() const noexcept {}
};

// co_await WaitSeconds{s}: s seconds of scaled time; never ends while the time scale is 0.
struct WaitSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const { detail::BeginWait(h.promise(), WaitKind::ScaledSeconds, seconds); }
    void await_resume() const noexcept {}
};

// co_await WaitRealSeconds{s}: s seconds of real (unscaled) time.
struct WaitRealSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const { detail::BeginWait(h.promise(), WaitKind::RealSeconds, seconds); }
    void await_resume() const noexcept {}
};

} // namespace engine

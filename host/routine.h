#pragma once

// Stepped routines on C++20 coroutines. A routine is a function returning `Routine` that
// co_awaits one of the four waits below (or another routine, which runs to its end first).
// Routines are started on a component under a name (Component::start_routine); the world
// resumes them at the points of the frame that DESIGN of the frame loop gives each wait.

#include <coroutine>
#include <exception>
#include <utility>

namespace host {

struct RoutineEntry;

class [[nodiscard]] Routine {
public:
    struct promise_type {
        RoutineEntry* entry = nullptr;
        std::coroutine_handle<> continuation;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        // At its end a routine hands control back to the routine that awaited it, if any.
        struct Final {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        Final final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : m_handle(h) {}
    Routine(Routine&& o) noexcept : m_handle(std::exchange(o.m_handle, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            reset();
            m_handle = std::exchange(o.m_handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    [[nodiscard]] bool valid() const { return static_cast<bool>(m_handle); }
    [[nodiscard]] bool done() const { return !m_handle || m_handle.done(); }
    [[nodiscard]] Handle handle() const { return m_handle; }

    // Awaiting a routine runs it inside the awaiting one, under the same name and owner.
    bool await_ready() const noexcept { return done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> parent) noexcept;
    void await_resume() const noexcept {}

private:
    void reset() {
        if (m_handle) {
            m_handle.destroy();
            m_handle = {};
        }
    }
    Handle m_handle;
};

enum class WaitKind { None, NextFrame, EndOfFrame, FixedStep, Seconds };

// The awaitable that every wait is made of.
struct Wait {
    WaitKind kind;
    double seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept;
    void await_resume() const noexcept {}
};

// Resumes after the "frame" handlers of the next frame.
inline Wait next_frame() {
    return {WaitKind::NextFrame};
}
// Resumes after this frame has been drawn.
inline Wait end_of_frame() {
    return {WaitKind::EndOfFrame};
}
// Resumes after the next fixed-rate step (0.02 s of scaled time).
inline Wait fixed_step() {
    return {WaitKind::FixedStep};
}
// Resumes on the first frame at which this many seconds of scaled time have passed.
inline Wait seconds(double s) {
    return {WaitKind::Seconds, s};
}

} // namespace host

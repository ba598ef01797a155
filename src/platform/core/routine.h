// Timed routines as C++ coroutines. A behaviour method returning Routine can wait with
//   co_await Wait::Seconds(0.1f);        // scaled game time; frozen while the time scale is 0
//   co_await Wait::RealSeconds(2.5f);    // real time; goes on at time scale 0
//   co_await Wait::NextFrame();          // resumes in the next frame's routine phase
//   co_await Wait::EndOfFrame();         // resumes after this frame has been drawn
//   co_await Wait::Until([&] { ... });   // checked in every routine phase
// Starting a routine runs it at once up to its first wait. A routine stopped while it runs
// (for example by a callback it made) finishes its current stretch and ends at its next wait.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>

namespace Engine {

enum class WaitKind { None, ScaledSeconds, RealSeconds, NextFrame, EndOfFrame, Until };

struct WaitRequest {
    WaitKind kind = WaitKind::None;
    float seconds = 0;
    std::function<bool()> condition;
};

class Routine {
  public:
    struct promise_type {
        WaitRequest wait;
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : handle_(handle) {}
    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    Handle Release() {
        Handle h = handle_;
        handle_ = nullptr;
        return h;
    }

  private:
    Handle handle_ = nullptr;
};

struct WaitAwaiter {
    WaitRequest request;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) { handle.promise().wait = std::move(request); }
    void await_resume() const noexcept {}
};

namespace Wait {
inline WaitAwaiter Seconds(float s) {
    return {{WaitKind::ScaledSeconds, s, {}}};
}
inline WaitAwaiter RealSeconds(float s) {
    return {{WaitKind::RealSeconds, s, {}}};
}
inline WaitAwaiter NextFrame() {
    return {{WaitKind::NextFrame, 0, {}}};
}
inline WaitAwaiter EndOfFrame() {
    return {{WaitKind::EndOfFrame, 0, {}}};
}
inline WaitAwaiter Until(std::function<bool()> condition) {
    return {{WaitKind::Until, 0, std::move(condition)}};
}
}  // namespace Wait

// Identifies one started routine; stays safe to use after the routine has ended.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

}  // namespace Engine

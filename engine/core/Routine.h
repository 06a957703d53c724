#pragma once
// Timed sequences written as C++20 coroutines and run by the frame loop.
//
//     Routine Blink() { while (true) { Toggle(); co_await WaitSeconds{0.5f}; } }
//     RoutineHandle h = StartRoutine(*this, Blink());
//
// The body runs synchronously up to its first wait. It ends when it returns, when `Stop()` is
// called on its handle, or when its component is disabled or destroyed; the rest of the body is
// then skipped (locals are destroyed as usual).

#include "engine/core/Coroutine.h"

#include <memory>
#include <utility>

namespace eng {

class Component;
class RoutineScheduler;
struct RoutineState;

class [[nodiscard]] Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;

        Routine get_return_object() { return Routine(coro::coroutine_handle<promise_type>::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&&) = delete;
    ~Routine();

private:
    friend RoutineScheduler;
    explicit Routine(Handle handle) : _handle(handle) {}
    Handle Release() { return std::exchange(_handle, {}); }

    Handle _handle;
};

enum class RoutineWait { None, NextFrame, NextFixedStep, ScaledSeconds, RealSeconds };

/// Shared between a running routine, its owner, the scheduler and its handles.
struct RoutineState : std::enable_shared_from_this<RoutineState> {
    Routine::Handle handle;
    Component* owner = nullptr;
    RoutineScheduler* scheduler = nullptr;
    RoutineWait wait = RoutineWait::None;
    double wakeAt = 0.0;
    bool resuming = false;
    bool finished = false;
};

/// Wait until the frame loop's routine step of the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}
};

/// Wait until the next fixed step.
struct NextFixedStep {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}
};

/// Wait at least this many seconds of scaled time (resumed in a frame's routine step).
struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}
};

/// Wait at least this many seconds of real time, whatever the time scale.
struct WaitRealtime {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}
};

/// Controls one started routine. Stays safe to use after the routine has ended.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> state) : _state(std::move(state)) {}

    /// Ends the routine without running the rest of it; does nothing if it has ended.
    void Stop();
    bool IsRunning() const;

private:
    std::weak_ptr<RoutineState> _state;
};

/// Starts `routine` on `owner`, running it at once up to its first wait. A component that is not
/// active and enabled cannot run routines: the routine is dropped with a warning.
RoutineHandle StartRoutine(Component& owner, Routine routine);

} // namespace eng

#pragma once
// Timed routines on C++20 coroutines, advanced once per frame by the runtime.
//
//   Engine::Routine Blink() { for (;;) { Toggle(); co_await Engine::WaitForSeconds{0.5f}; } }
//   _blink = StartRoutine(Blink());   // the first step runs inside this call
//
// A routine may also co_await another Routine: the inner one runs to its end first.
#include "engine/flow/Coroutine.h"

#include <cstdint>
#include <exception>
#include <functional>

namespace Engine {

class Component;

// Resume in the next frame.
struct NextFrame {};
// Resume once this many seconds of game time have passed.
struct WaitForSeconds {
    float seconds;
};
// Resume in the first later frame in which the predicate holds.
struct WaitUntil {
    std::function<bool()> predicate;
};

class Routine {
public:
    struct promise_type;
    using Handle = Coro::coroutine_handle<promise_type>;

    enum class WaitKind { None, NextFrame, Seconds, Until };
    struct promise_type {
        WaitKind waitKind = WaitKind::None;
        double waitUntilTime = 0.0;
        long long suspendedFrame = 0;
        std::function<bool()> until;
        Handle pendingChild;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        Coro::suspend_always initial_suspend() noexcept { return {}; }
        Coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        Coro::suspend_always await_transform(NextFrame);
        Coro::suspend_always await_transform(WaitForSeconds w);
        Coro::suspend_always await_transform(WaitUntil w);
        Coro::suspend_always await_transform(Routine child);
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : _handle(other._handle) { other._handle = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool Valid() const { return static_cast<bool>(_handle); }
    // Hands the coroutine frame over to the scheduler.
    Handle Release() {
        Handle h = _handle;
        _handle = {};
        return h;
    }

private:
    explicit Routine(Handle h) : _handle(h) {}
    Handle _handle;
};

// Identifies a started routine; empty when nothing was started.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

// The scheduler behind Component::StartRoutine; used by the runtime.
class Routines {
public:
    static RoutineHandle Start(Component* owner, Routine routine);
    static void Stop(RoutineHandle handle);
    static void StopAll(const Component* owner);
    static bool IsRunning(RoutineHandle handle);
    static size_t Count();
    // One step for every routine whose wait is over; called once per frame.
    static void Advance();
    static void Clear();
};

} // namespace Engine

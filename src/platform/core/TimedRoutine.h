// Timed routines: a behaviour method returning TimedRoutine runs as a coroutine. Its first step runs at
// once, inside the call; `co_await waitSeconds(s)` resumes it once the game clock has moved s seconds
// (and at the earliest in the next frame), `co_await nextFrame()` in the routine pass of the next frame.
// A routine belongs to its behaviour's scene object and stops when that object is destroyed.
#pragma once
#include "platform/core/Coroutine.h"

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace deepshaft
{
class Behaviour;
class RoutineScheduler;

class TimedRoutine
{
  public:
    struct promise_type
    {
        template <class Owner, class... Args>
        requires std::derived_from<std::remove_cvref_t<Owner>, Behaviour>
        explicit promise_type(Owner& owner, Args&&...) : owner(&owner) {}

        TimedRoutine get_return_object();
        co::suspend_never initial_suspend() noexcept { return {}; }
        co::suspend_always final_suspend() noexcept
        {
            finished = true;
            return {};
        }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;

        // Frames come from a pool: thousands of short routines may run at once.
        static void* operator new(std::size_t size);
        static void operator delete(void* pointer, std::size_t size) noexcept;

        Behaviour* owner;
        RoutineScheduler* scheduler = nullptr;
        std::uint64_t id = 0;
        double wakeClock = 0.0;             // game clock at which the wait is over
        std::uint64_t suspendedInFrame = 0; // resumes only in a later frame
        bool finished = false;
        bool stopRequested = false;
    };

    TimedRoutine() = default;
    explicit TimedRoutine(RoutineScheduler* scheduler, std::uint64_t id) : scheduler_(scheduler), id_(id) {}

    // Stops the routine before its next step. Dropping the handle does not stop it.
    void stop();
    bool running() const;

  private:
    RoutineScheduler* scheduler_ = nullptr;
    std::uint64_t id_ = 0;
};

struct WaitSeconds
{
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(co::coroutine_handle<TimedRoutine::promise_type> handle) const noexcept;
    void await_resume() const noexcept {}
};

struct NextFrame
{
    bool await_ready() const noexcept { return false; }
    void await_suspend(co::coroutine_handle<TimedRoutine::promise_type> handle) const noexcept;
    void await_resume() const noexcept {}
};

// Resumes once the game clock has moved this far (0 means the next frame).
[[nodiscard]] inline WaitSeconds waitSeconds(float gameSeconds)
{
    return WaitSeconds{gameSeconds};
}
// Resumes in the routine pass of the next frame.
[[nodiscard]] inline NextFrame nextFrame()
{
    return NextFrame{};
}
} // namespace deepshaft

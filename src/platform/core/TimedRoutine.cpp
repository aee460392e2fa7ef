/*
 * Calling a routine takes a coroutine frame from a pool, registers it with the scheduler of the
 * owner's scene and returns a handle holding only the scheduler and an id. Each await then records
 * in the promise when the routine may resume.
 */
#include "platform/core/TimedRoutine.h"

#include "platform/core/Behaviour.h"
#include "platform/core/GameTime.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/Scene.h"

#include <cstdio>
#include <cstdlib>
#include <new>
#include <vector>

namespace deepshaft
{
namespace
{
// Size-class free lists for coroutine frames. Main thread only, like the routines themselves.
// Sanitizer builds use the plain heap so use-after-free of a frame is still caught.
constexpr std::size_t kFrameGranule = 64;
constexpr std::size_t kPooledClasses = 16; // frames up to 1 KiB are pooled

struct FramePool
{
    // Every block in list i has room for (i + 1) * 64 bytes, so any block fits any frame of its
    // class.
    std::vector<void*> freeLists[kPooledClasses];
    ~FramePool()
    {
        for (auto& list : freeLists)
            for (void* p : list)
                ::operator delete(p);
    }
};

FramePool& framePool()
{
    static FramePool pool;
    return pool;
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPoolFrames = false;
#else
constexpr bool kPoolFrames = true;
#endif

std::size_t sizeClass(std::size_t size)
{
    // Rounds up to whole granules, counting from zero: 64 bytes give class 0, 65 give class 1 and
    // 1024 give class 15. 1025 give class 16, which goes to the plain heap.
    return (size + kFrameGranule - 1) / kFrameGranule - 1;
}
} // namespace

TimedRoutine TimedRoutine::promise_type::get_return_object()
{
    // Runs before the first step of the body, so the scheduler is already set when that step
    // reaches an await.
    auto handle = co::coroutine_handle<promise_type>::from_promise(*this);
    scheduler = &owner->scene().routines();
    id = scheduler->add(handle);
    return TimedRoutine(scheduler, id);
}

void TimedRoutine::promise_type::unhandled_exception() noexcept
{
    std::fprintf(stderr, "a timed routine threw; routines must not throw\n");
    std::abort();
}

void* TimedRoutine::promise_type::operator new(std::size_t size)
{
    if (kPoolFrames && sizeClass(size) < kPooledClasses)
    {
        auto& list = framePool().freeLists[sizeClass(size)];
        if (!list.empty())
        {
            void* p = list.back();
            list.pop_back();
            return p;
        }
        // Allocates the full class size, not the requested one, since a larger frame of the class
        // may reuse the block: 100 bytes get 128.
        return ::operator new((sizeClass(size) + 1) * kFrameGranule);
    }
    return ::operator new(size);
}

void TimedRoutine::promise_type::operator delete(void* pointer, std::size_t size) noexcept
{
    // Must be the same test as in operator new, or a block would land in a list it doesn't fit.
    if (kPoolFrames && sizeClass(size) < kPooledClasses)
    {
        framePool().freeLists[sizeClass(size)].push_back(pointer);
        return;
    }
    ::operator delete(pointer);
}

void TimedRoutine::stop()
{
    if (scheduler_ != nullptr)
        scheduler_->stop(id_);
}

bool TimedRoutine::running() const
{
    return scheduler_ != nullptr && scheduler_->running(id_);
}

void WaitSeconds::await_suspend(co::coroutine_handle<TimedRoutine::promise_type> handle) const noexcept
{
    auto& promise = handle.promise();
    const GameTime& time = promise.scheduler->time();
    // With a clock of 10.0 and a wait of 0.5 this gives 10.5. A wait of 0 is due at once, and the
    // frame index below holds it until a later frame.
    promise.wakeClock = time.clock() + static_cast<double>(seconds);
    promise.suspendedInFrame = time.frameIndex();
}

void NextFrame::await_suspend(co::coroutine_handle<TimedRoutine::promise_type> handle) const noexcept
{
    auto& promise = handle.promise();
    const GameTime& time = promise.scheduler->time();
    promise.wakeClock = time.clock();
    promise.suspendedInFrame = time.frameIndex();
}
} // namespace deepshaft

// Keeps the live timed routines of a scene in one flat array in start order and resumes those whose
// wait is over. Routines whose owner has been destroyed are dropped without running again.
#pragma once
#include "platform/core/TimedRoutine.h"

#include <cstdint>
#include <vector>

namespace deepshaft
{
class GameTime;

class RoutineScheduler
{
  public:
    explicit RoutineScheduler(const GameTime& time) : time_(time) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Resumes, in start order, every routine whose wait is over. Routines started during the pass
    // have already run their first step and wait for a later pass.
    void resumeDue();
    // Drops routines that finished or whose owner is gone; frees their frames.
    void collect();
    std::size_t liveCount() const;
    // Stops and frees every routine.
    void clear();

    // Routine use.
    std::uint64_t add(co::coroutine_handle<TimedRoutine::promise_type> handle);
    void stop(std::uint64_t id);
    bool running(std::uint64_t id) const;
    const GameTime& time() const { return time_; }

  private:
    struct Entry
    {
        co::coroutine_handle<TimedRoutine::promise_type> handle;
        std::uint64_t id;
    };
    bool ownerGone(const Entry& entry) const;
    const Entry* findEntry(std::uint64_t id) const;

    const GameTime& time_;
    std::vector<Entry> entries_;
    std::uint64_t nextId_ = 1;
    bool resuming_ = false;
};
} // namespace deepshaft

#include "platform/core/RoutineScheduler.h"

#include "platform/core/Behaviour.h"
#include "platform/core/GameTime.h"
#include "platform/core/ObjectNode.h"

#include <algorithm>

namespace deepshaft
{
namespace
{
// Waits end on the clock with a small tolerance, so a wait of 1.5 s made of 0.0133 s frames is not
// pushed one frame late by rounding in the sum of frame times.
constexpr double kClockTolerance = 1e-7;
} // namespace

RoutineScheduler::~RoutineScheduler()
{
    clear();
}

void RoutineScheduler::clear()
{
    for (Entry& e : entries_)
        if (e.handle)
            e.handle.destroy();
    entries_.clear();
}

std::uint64_t RoutineScheduler::add(co::coroutine_handle<TimedRoutine::promise_type> handle)
{
    const std::uint64_t id = nextId_++;
    entries_.push_back({handle, id});
    return id;
}

bool RoutineScheduler::ownerGone(const Entry& entry) const
{
    const ObjectNode* node = entry.handle.promise().owner->boundNode();
    return node == nullptr || node->destroyed;
}

void RoutineScheduler::resumeDue()
{
    resuming_ = true;
    const std::size_t count = entries_.size(); // routines started during the pass wait for the next one
    const double clock = time_.clock() + kClockTolerance;
    const std::uint64_t frame = time_.frameIndex();
    for (std::size_t i = 0; i < count; ++i)
    {
        // Copy the handle: starting routines inside a step may grow the array.
        auto handle = entries_[i].handle;
        if (!handle)
            continue;
        auto& promise = handle.promise();
        if (promise.finished || promise.stopRequested || ownerGone(entries_[i]))
            continue;
        if (promise.suspendedInFrame < frame && promise.wakeClock <= clock)
            handle.resume();
    }
    resuming_ = false;
    collect();
}

void RoutineScheduler::collect()
{
    if (resuming_)
        return;
    auto dead = [this](Entry& e)
    {
        if (!e.handle)
            return true;
        auto& promise = e.handle.promise();
        if (!(promise.finished || promise.stopRequested || ownerGone(e)))
            return false;
        e.handle.destroy();
        e.handle = {};
        return true;
    };
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), dead), entries_.end());
}

std::size_t RoutineScheduler::liveCount() const
{
    std::size_t n = 0;
    for (const Entry& e : entries_)
        if (e.handle && !e.handle.promise().finished && !e.handle.promise().stopRequested && !ownerGone(e))
            ++n;
    return n;
}

const RoutineScheduler::Entry* RoutineScheduler::findEntry(std::uint64_t id) const
{
    // Ids grow in start order, as the array does, so a binary search finds the entry.
    auto it = std::lower_bound(entries_.begin(), entries_.end(), id,
                               [](const Entry& e, std::uint64_t wanted) { return e.id < wanted; });
    return it != entries_.end() && it->id == id ? &*it : nullptr;
}

void RoutineScheduler::stop(std::uint64_t id)
{
    if (const Entry* e = findEntry(id); e != nullptr && e->handle)
        e->handle.promise().stopRequested = true;
}

bool RoutineScheduler::running(std::uint64_t id) const
{
    const Entry* e = findEntry(id);
    return e != nullptr && e->handle && !e->handle.promise().finished && !e->handle.promise().stopRequested &&
           !ownerGone(*e);
}
} // namespace deepshaft

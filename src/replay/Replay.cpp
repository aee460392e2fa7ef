/*
 * Packs a recording's frames into runs of equal values and hands them back in the same order.
 * ReplayBuilder::add extends three value channels by one frame and lists jumps and calls as
 * events; ReplayCursor::next keeps a separate place in each channel, since their runs break at
 * different frames, and moves them on together. Replay::runSeconds walks such a cursor to add up
 * frame times. The remaining functions translate run ends and hash the scene's bytes.
 */
#include "replay/Replay.h"

#include "platform/core/BitCast.h"

namespace deepshaft
{
namespace
{
// Runs join only bit-equal values: a replay gives the rules back exactly the floats they read.
bool sameBits(float a, float b)
{
    // Comparing with == would join 0.0 with -0.0 and never join two NaNs.
    return bitCast<std::uint32_t>(a) == bitCast<std::uint32_t>(b);
}
bool sameBits(const ReplayStick& a, const ReplayStick& b)
{
    return sameBits(a.h, b.h) && sameBits(a.v, b.v);
}

template <class Value> void append(std::vector<ReplayRun<Value>>& runs, const Value& value)
{
    // A run already at the largest length stays as it is and a new one begins, because its counter
    // would wrap to 0.
    if (!runs.empty() && sameBits(runs.back().value, value) && runs.back().length < UINT32_MAX)
        ++runs.back().length;
    else
        runs.push_back({1, value});
}
} // namespace

namespace
{
// Each way the rules end a run and the recording's word for it; every other end is a quit.
struct EndPair
{
    RunEnd run;
    ReplayEnd replay;
};
constexpr EndPair kEnds[] = {
    {RunEnd::Meter1, ReplayEnd::Resource1},  {RunEnd::Meter2, ReplayEnd::Resource2},
    {RunEnd::Meter3, ReplayEnd::Resource3},  {RunEnd::Blade, ReplayEnd::Blade},
    {RunEnd::Fireball, ReplayEnd::Fireball},
};
} // namespace

ReplayEnd replayEndOf(RunEnd end)
{
    for (const EndPair& e : kEnds)
        if (e.run == end)
            return e.replay;
    return ReplayEnd::Quit;
}

const char* replayEndName(ReplayEnd end)
{
    for (const EndPair& e : kEnds)
        if (e.replay == end)
            return wordOf(e.run);
    return "quit";
}

double Replay::runSeconds() const
{
    double seconds = 0.0;
    ReplayCursor cursor(frames);
    while (!cursor.done())
    {
        // Read before next(), which moves the index on: with firstInputFrame 2 and 5 frames,
        // frames 2, 3 and 4 are counted.
        const bool counted = cursor.index() >= header.firstInputFrame;
        const ReplayFrame frame = cursor.next();
        if (counted)
            seconds += static_cast<double>(frame.frameSeconds);
    }
    return seconds;
}

void ReplayBuilder::add(const ReplayFrame& frame)
{
    const std::uint32_t at = frames_.count++;
    append(frames_.frameSeconds, frame.frameSeconds);
    append(frames_.sticks, ReplayStick{frame.stickH, frame.stickV});
    append(frames_.looks, frame.lookX);
    // The jump goes in ahead of the frame's calls, the order decodeReplay insists on.
    if (frame.jump)
        frames_.events.push_back({at, kReplayJump});
    for (const std::uint16_t control : frame.calls)
        frames_.events.push_back({at, control});
}

template <class Value> const Value& ReplayCursor::take(const std::vector<ReplayRun<Value>>& runs, Channel<Value>& at)
{
    // A decoded recording's runs add up to its frame count on every channel; a short channel repeats its end.
    static const Value none{};
    // Runs of 3 A and 2 B give A three times; the fourth call finds the first run used up and
    // steps to B.
    while (at.run < runs.size() && at.used >= runs[at.run].length)
    {
        ++at.run;
        at.used = 0;
    }
    if (at.run >= runs.size())
        return runs.empty() ? none : runs.back().value;
    ++at.used;
    return runs[at.run].value;
}

ReplayFrame ReplayCursor::next()
{
    ReplayFrame frame;
    frame.frameSeconds = take(frames_.frameSeconds, seconds_);
    const ReplayStick stick = take(frames_.sticks, sticks_);
    frame.stickH = stick.h;
    frame.stickV = stick.v;
    frame.lookX = take(frames_.looks, looks_);
    for (; event_ < frames_.events.size() && frames_.events[event_].frame <= index_; ++event_)
        if (frames_.events[event_].frame == index_)
        {
            if (frames_.events[event_].control == kReplayJump)
                frame.jump = true;
            else
                frame.calls.push_back(frames_.events[event_].control);
        }
    ++index_;
    return frame;
}

std::uint64_t sceneBytesHash(const std::string& bytes)
{
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : bytes)
    {
        // The cast keeps a byte above 0x7F from being sign-extended into the hash's upper bits
        // where char is signed.
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}
} // namespace deepshaft

// Marks of the window game's start-up stages, for bench/window/window_bench.py: when the environment holds
// DEEPSHAFT_START_MARKS (the monotonic clock's nanoseconds when the launcher started the process), each stage
// prints "start: STAGE MS" to standard error, MS being milliseconds since that launch. Without it, nothing.
#pragma once

namespace deepshaft
{
class StartMarks
{
  public:
    StartMarks();
    void mark(const char* stage) const;

  private:
    long long launchNanoseconds_ = -1; // none: marks off
};
} // namespace deepshaft

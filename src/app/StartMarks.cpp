/*
 * Takes the launch time from the environment once, at construction, and prints how long after it
 * each stage is reached.
 */
#include "app/StartMarks.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace deepshaft
{
StartMarks::StartMarks()
{
    const char* launch = std::getenv("DEEPSHAFT_START_MARKS");
    if (launch == nullptr)
        return;
    char* end = nullptr;
    const long long value = std::strtoll(launch, &end, 10);
    // The whole text must be a positive number; "12x", an empty value or 0 leaves the marks off.
    if (end != launch && *end == '\0' && value > 0)
        launchNanoseconds_ = value;
}

void StartMarks::mark(const char* stage) const
{
    if (launchNanoseconds_ < 0)
        return;
    // steady_clock is the same monotonic clock the launcher read.
    const long long now =
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count();
    std::fprintf(stderr, "start: %s %.1f\n", stage, static_cast<double>(now - launchNanoseconds_) / 1e6);
}
} // namespace deepshaft

/*
 * Sends failed checks to one replaceable handler shared by the whole program, at first one that
 * prints to stderr and aborts.
 */
#include "platform/core/Assert.h"

#include <cstdio>
#include <cstdlib>

namespace deepshaft
{
namespace
{
void defaultAssertHandler(const char* condition, const char* message, const char* file, int line)
{
    std::fprintf(stderr, "assertion failed: %s (%s) at %s:%d\n", message, condition, file, line);
    std::abort();
}

AssertHandler g_assertHandler = &defaultAssertHandler;
} // namespace

AssertHandler setAssertHandler(AssertHandler handler)
{
    AssertHandler previous = g_assertHandler;
    // Null restores the default, so there is always a handler to call.
    g_assertHandler = handler != nullptr ? handler : &defaultAssertHandler;
    return previous;
}

void assertFailed(const char* condition, const char* message, const char* file, int line)
{
    // If the handler returns, execution goes on past the failed check.
    g_assertHandler(condition, message, file, line);
}
} // namespace deepshaft

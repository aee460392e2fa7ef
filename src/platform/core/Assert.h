// Programmer-error checks for platform entry points. On in debug and sanitizer builds;
// the handler can be replaced (tests turn a failed check into a test failure).
#pragma once

namespace deepshaft
{
using AssertHandler = void (*)(const char* condition, const char* message, const char* file, int line);

// Replaces the handler; returns the previous one. The default prints the failure and aborts.
AssertHandler setAssertHandler(AssertHandler handler);
void assertFailed(const char* condition, const char* message, const char* file, int line);
} // namespace deepshaft

#ifdef NDEBUG
#define DS_ASSERT(cond, message) ((void)0)
#else
#define DS_ASSERT(cond, message) ((cond) ? (void)0 : ::deepshaft::assertFailed(#cond, (message), __FILE__, __LINE__))
#endif

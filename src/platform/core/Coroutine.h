// One include for coroutine support: the standard header where it exists, the experimental one on
// toolchains that only ship that (the web build's library).
#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
namespace deepshaft::co
{
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
} // namespace deepshaft::co
#else
#include <experimental/coroutine>
namespace deepshaft::co
{
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
} // namespace deepshaft::co
#endif

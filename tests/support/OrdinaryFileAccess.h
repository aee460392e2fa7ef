// While one lives, the process's file access (every thread's, the data folder's writer too) is checked as
// an ordinary user's, so a test run by the super-user still meets the permission a player would (a file
// of mode 000 cannot be opened). Does nothing for a test run by an ordinary user. Folders the test needs
// must let others in.
#pragma once
#include <unistd.h>

namespace deepshaft::test
{
class OrdinaryFileAccess
{
  public:
    OrdinaryFileAccess()
    {
#ifndef __EMSCRIPTEN__
        if (::geteuid() != 0)
            return;
        switched_ = ::seteuid(kNobody) == 0; // the C library changes every thread's
#endif
    }
    ~OrdinaryFileAccess()
    {
#ifndef __EMSCRIPTEN__
        if (switched_ && ::seteuid(0) != 0)
            ::_exit(99); // a test process that cannot get its rights back must not go on
#endif
    }
    OrdinaryFileAccess(const OrdinaryFileAccess&) = delete;
    OrdinaryFileAccess& operator=(const OrdinaryFileAccess&) = delete;

    // Whether permissions hold for this thread now.
    bool holds() const
    {
        return switched_ || ::geteuid() != 0;
    }

  private:
    static constexpr unsigned kNobody = 65534;
    bool switched_ = false;
};
} // namespace deepshaft::test

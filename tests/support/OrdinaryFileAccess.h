// While one lives, the calling thread's file access is checked as an ordinary user's, so a test run by
// the super-user still meets the permission a player would (a file of mode 000 cannot be opened). Other
// threads keep their own access. Does nothing for a test run by an ordinary user.
#pragma once
#ifndef __EMSCRIPTEN__
#include <sys/fsuid.h>
#endif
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
        ::setfsuid(kNobody);
        switched_ = ::setfsuid(kNobody) == static_cast<int>(kNobody); // the call answers the id in place
#endif
    }
    ~OrdinaryFileAccess()
    {
#ifndef __EMSCRIPTEN__
        if (switched_)
            ::setfsuid(0);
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

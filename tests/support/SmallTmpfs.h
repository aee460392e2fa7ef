// A tmpfs of its own at a path, unmounted when the test ends: a folder that can be made read-only (which
// binds the super-user too) or filled to the last byte. Mounting needs the super-user and a machine that
// allows it; `mounted()` says whether it worked, so a test can skip with the reason.
#pragma once
#ifndef __EMSCRIPTEN__
#include <filesystem>
#include <sys/mount.h>

namespace deepshaft::test
{
class SmallTmpfs
{
  public:
    SmallTmpfs(const std::filesystem::path& at, const char* options) : at_(at)
    {
        std::filesystem::create_directories(at_);
        mounted_ = ::mount("tmpfs", at_.c_str(), "tmpfs", 0, options) == 0;
    }
    ~SmallTmpfs()
    {
        if (mounted_)
            ::umount2(at_.c_str(), MNT_DETACH);
    }
    SmallTmpfs(const SmallTmpfs&) = delete;
    SmallTmpfs& operator=(const SmallTmpfs&) = delete;

    bool mounted() const { return mounted_; }
    bool remountReadOnly() { return ::mount("tmpfs", at_.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0; }
    const std::filesystem::path& path() const { return at_; }

  private:
    std::filesystem::path at_;
    bool mounted_ = false;
};
} // namespace deepshaft::test
#endif

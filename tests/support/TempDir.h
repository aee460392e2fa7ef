// A fresh folder under the system's temporary folder, removed with everything in it at the end of a test.
#pragma once
#include <filesystem>
#include <string>

namespace deepshaft::test
{
class TempDir
{
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string str() const { return path_.string(); }

  private:
    std::filesystem::path path_;
};
} // namespace deepshaft::test

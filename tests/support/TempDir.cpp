/*
 * Joins process id, per-process counter and random number into the folder name, keeping concurrent
 * runs and several folders of one process apart.
 */
#include "support/TempDir.h"

#include <atomic>
#include <random>
#include <unistd.h>

namespace deepshaft::test
{
TempDir::TempDir()
{
    static std::atomic<unsigned> counter{0};
    std::random_device entropy;
    path_ = std::filesystem::temp_directory_path() / ("deepshaft-test-" + std::to_string(::getpid()) + "-" +
                                                      std::to_string(counter++) + "-" + std::to_string(entropy()));
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir()
{
    // With an error_code, a failed removal doesn't throw out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}
} // namespace deepshaft::test

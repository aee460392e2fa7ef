/*
 * Pushes a byte span through POSIX write, resuming after the bytes already accepted; the
 * descriptor stays open.
 */
#include "platform/core/WriteAll.h"

#include <cerrno>
#include <unistd.h>

namespace deepshaft
{
int writeAll(int fd, std::span<const std::uint8_t> bytes)
{
    std::size_t done = 0;
    while (done < bytes.size())
    {
        const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
        // Nothing was written, so `done` stands and the same range is retried.
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return written < 0 ? errno : ENOSPC;
        done += static_cast<std::size_t>(written);
    }
    return 0;
}
} // namespace deepshaft

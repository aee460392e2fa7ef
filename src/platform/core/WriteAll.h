#pragma once

#include <cstdint>
#include <span>

namespace deepshaft
{
// Writes every byte to `fd`, going on after short writes and interrupted calls. Returns 0 when all bytes
// are written, else the error code (a write that makes no progress counts as a full disk).
int writeAll(int fd, std::span<const std::uint8_t> bytes);
} // namespace deepshaft

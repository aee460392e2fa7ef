// What must hold for every input the replay reader is given, whatever its bytes: shared by the fuzz target and
// the hostile-input cases of the test suite.
#pragma once
#include "replay/ReplayFormat.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace deepshaft::fuzz
{
// Empty when the reader's verdict on `bytes` is sound; otherwise what broke.
inline std::string replayReaderViolation(std::span<const std::uint8_t> bytes)
{
    const Result<ReplayFile> decoded = decodeReplay(bytes);
    // 1. A refusal says why.
    if (!decoded)
        return decoded.error().empty() ? "refused without a reason" : "";
    // 2. A recording walks to its end in exactly its frame count, and survives its own bytes unchanged.
    const ReplayFile& file = decoded.value();
    ReplayCursor cursor(file.replay.frames);
    std::uint32_t frames = 0;
    while (!cursor.done() && frames <= file.replay.frames.count)
    {
        cursor.next();
        ++frames;
    }
    if (frames != file.replay.frames.count)
        return "the frames walked are not the frame count";
    const std::vector<std::uint8_t> again = encodeReplay(file);
    const Result<ReplayFile> reread = decodeReplay(again);
    if (!reread)
        return "the bytes written for a recording read back do not load: " + reread.error();
    if (encodeReplay(reread.value()) != again)
        return "a recording changed on its way through its own bytes";
    return "";
}

// The same bytes with their last four rewritten as the checksum of the rest, so a fuzzer's changes reach the
// reader's checks behind the checksum.
inline std::vector<std::uint8_t> withReplayChecksum(std::span<const std::uint8_t> bytes)
{
    std::vector<std::uint8_t> fixed(bytes.begin(), bytes.end());
    if (fixed.size() < 4)
        return fixed;
    fixed.resize(fixed.size() - 4);
    const std::uint32_t crc = replayChecksum(fixed);
    for (int i = 0; i < 4; ++i)
        fixed.push_back(static_cast<std::uint8_t>(crc >> (8 * i)));
    return fixed;
}
} // namespace deepshaft::fuzz

// The bytes of a `.replay` file, little-endian throughout:
//   "DSRP", format version (u16), rules version (u32), scene hash (u64), seed (u32), character (i32),
//   the start state (clocks, frame index, time scale, physics backlog, random draws, flags, save record),
//   first input frame (u32), depth (f32), end (u8),
//   the controls' names (count, then length and letters each),
//   the frames: count, then per channel its runs (length, value): frame times, sticks, look drags,
//   then the events (frame gap, 0 for a jump or 1 + the control), then one check word per kReplayCheckFrames frames and
//   one for the last, and a CRC-32 of everything before it.
// Values are stored as small integers when they sit exactly on the channel's grid (frame times in 1/14400 s,
// stick axes in hundredths, look drags in 1/16 pixel), else as their four raw bytes, so decoding always gives
// back the exact floats. The reader is strict and bounded: it allocates no more than the file's size allows,
// and a damaged, truncated or foreign file is refused with a message saying what is wrong.
#pragma once
#include "platform/core/Result.h"

#include "replay/Replay.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace deepshaft
{
constexpr std::uint16_t kReplayFormatVersion = 1;
constexpr std::uint32_t kReplayCheckFrames = 32;          // frames between two check words
constexpr std::uint32_t kReplayMaxFrames = 1u << 24;      // about 77 hours at 60 frames a second
constexpr std::uint64_t kReplayMaxRandomDraws = 1u << 28; // far beyond a day of play
constexpr std::size_t kReplayMaxFileBytes = 64u << 20;

// A recording with the check words its run produced (one after every kReplayCheckFrames-th frame and one
// after the last frame).
struct ReplayFile
{
    Replay replay;
    std::vector<std::uint16_t> checks;
};

// The number of check words a recording of `frameCount` frames holds.
std::size_t replayCheckCount(std::uint32_t frameCount);
// Whether the check word after frame `index` (counted from 0) is recorded.
bool replayChecksAfter(std::uint32_t index, std::uint32_t frameCount);

std::vector<std::uint8_t> encodeReplay(const ReplayFile& file);
// The CRC-32 the file ends with, over the bytes before it.
std::uint32_t replayChecksum(std::span<const std::uint8_t> bytes);
// The recording, or why these bytes are not one ("not a replay file", "truncated at byte N", ...).
Result<ReplayFile> decodeReplay(std::span<const std::uint8_t> bytes);
} // namespace deepshaft

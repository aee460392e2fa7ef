// The save file's bytes: a binary object stream holding one PlayerData record, in the exact 370-byte
// layout every earlier version of the game has written, and a strict, bounded reader for such streams.
#pragma once
#include "platform/core/Result.h"

#include "persistence/PlayerData.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace deepshaft
{
constexpr std::size_t kSaveFileSize = 370; // bytes of every stream the game writes

// The whole stream for a record: header, library, class with member names and types, values, end.
std::array<std::uint8_t, kSaveFileSize> encodeSaveFile(const PlayerData& record);

// What reading a stream gave: the record, or where and why the stream is not a save record.
struct SaveFileDecoding
{
    std::optional<PlayerData> record; // set when the stream's root object is a well-formed save record
    std::string error;                // otherwise "byte <offset>: <what is wrong>"
    std::size_t errorOffset = 0;      // byte at which the stream stopped making sense
    bool otherClass = false;          // the stream is sound up to its root object, which is of another class
    std::size_t ignoredBytes = 0;     // bytes after the end record of a stream that gave a record
};

// Reads the records in order up to the end record; whatever follows it is not read, only counted. Accepts every stream
// encodeSaveFile writes, and the same record with its members in another order or written with the two other class
// record kinds that carry a library or member types. Refuses anything else. Allocates nothing beyond a list of library
// ids and never reads past the input.
SaveFileDecoding decodeSaveFileDetailed(std::span<const std::uint8_t> bytes);

// The same, as a Result whose error names the byte offset.
Result<PlayerData> decodeSaveFile(std::span<const std::uint8_t> bytes);
} // namespace deepshaft

// What must hold for every input the save reader is given, whatever its bytes: shared by the fuzz
// target and the regression cases in the test suite.
#pragma once
#include "persistence/SaveFileFormat.h"

#include <cstdint>
#include <span>
#include <string>

namespace deepshaft::fuzz
{
// Empty when the reader's verdict on `bytes` is sound; otherwise what broke.
inline std::string saveReaderViolation(std::span<const std::uint8_t> bytes)
{
    const SaveFileDecoding decoded = decodeSaveFileDetailed(bytes);
    // 1. Exactly one of a record and an error, and the error points inside the input.
    if (decoded.record.has_value() == !decoded.error.empty())
        return "a record and an error at once, or neither";
    if (decoded.errorOffset > bytes.size())
        return "error offset past the end: " + decoded.error;
    if (decoded.error.rfind("byte " + std::to_string(decoded.errorOffset) + ": ", 0) != 0 && !decoded.record)
        return "error does not start with its offset: " + decoded.error;
    if (!decoded.record)
        return decoded.ignoredBytes == 0 ? "" : "ignored bytes counted for a stream without a record";
    // 2. A record: the bytes ignored after its end lie inside the input, and the record survives its
    // own save stream unchanged, bit for bit.
    if (decoded.ignoredBytes > bytes.size())
        return "more bytes ignored than read";
    const auto written = encodeSaveFile(*decoded.record);
    const SaveFileDecoding again = decodeSaveFileDetailed(written);
    if (!again.record || again.ignoredBytes != 0)
        return "the stream written for a record read back does not load: " + again.error;
    if (encodeSaveFile(*again.record) != written)
        return "a record changed on its way through its own stream";
    return "";
}
} // namespace deepshaft::fuzz

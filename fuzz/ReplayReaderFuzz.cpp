// libFuzzer target for the replay reader: any bytes at all, as they are and with their checksum made to fit,
// under AddressSanitizer and UndefinedBehaviorSanitizer, must give a sound verdict (see ReplayReaderChecks.h).
// Run: tools/fuzz-replay SECONDS
#include "fuzz/ReplayReaderChecks.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> bytes(data, size);
    for (const std::string& violation :
         {deepshaft::fuzz::replayReaderViolation(bytes),
          deepshaft::fuzz::replayReaderViolation(deepshaft::fuzz::withReplayChecksum(bytes))})
        if (!violation.empty())
        {
            std::fprintf(stderr, "replay reader: %s\n", violation.c_str());
            std::abort();
        }
    return 0;
}

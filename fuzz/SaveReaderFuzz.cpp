// libFuzzer target for the save reader: any bytes at all, under AddressSanitizer and
// UndefinedBehaviorSanitizer, must give a sound verdict (see SaveReaderChecks.h).
// Run: tools/fuzz-save SECONDS
#include "fuzz/SaveReaderChecks.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string violation = deepshaft::fuzz::saveReaderViolation({data, size});
    if (!violation.empty())
    {
        std::fprintf(stderr, "save reader: %s\n", violation.c_str());
        std::abort();
    }
    return 0;
}

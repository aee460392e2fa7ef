// The save reader's fuzz checks replayed over the kept cases: every input the fuzzer has found worth
// keeping (and each finding, once fixed) stays a case here, so the suite catches a return of the fault.
#include "fuzz/SaveReaderChecks.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace deepshaft
{
TEST(SaveReaderRegressions, EveryKeptCaseGetsASoundVerdict)
{
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(DEEPSHAFT_TEST_DIR) / "persistence" / "save-regressions";
    std::size_t cases = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
    {
        std::ifstream in(entry.path(), std::ios::binary);
        const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(fuzz::saveReaderViolation(bytes), "") << entry.path().filename();
        ++cases;
    }
    EXPECT_GT(cases, 0u) << "no cases in " << folder;
}
} // namespace deepshaft

// Script lines are outside input: every line either runs or is refused with a message, never a crash.
#include "app/ScriptRunner.h"

#include "app/GameRuntime.h"
#include "app/PlainNumber.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <locale>
#include <random>
#include <sstream>

namespace deepshaft::test
{
TEST(ScriptRunner, RandomLinesRunOrAreRefusedWithAMessage)
{
    TempDir data;
    RuntimeOptions options;
    options.dataDir = data.str();
    GameRuntime runtime(options);
    ASSERT_TRUE(runtime.start());
    std::ostringstream out;
    std::ostringstream err;
    ScriptRunner runner(runtime, 1.0f / 60.0f, out, err);

    std::mt19937 rng(7);
    const char* const words[] = {"tap",     "stick",      "jump",     "drag", "wait", "frames", "teleport", "state",
                                 "summary", "PlayButton", "Joystick", "-1",   "0.5",  "1e3",    "touch",    "untouch",
                                 "nan",     "inf",        "-0",       "#",    "x",    ""};
    int refused = 0;
    for (int line = 1; line <= 400; ++line)
    {
        std::string text;
        if (rng() % 4 == 0)
        {
            // Raw bytes, control characters included.
            for (int i = rng() % 30; i > 0; --i)
                text.push_back(static_cast<char>(rng() % 256));
        }
        else
        {
            for (int i = rng() % 5; i > 0; --i)
                text += std::string(words[rng() % std::size(words)]) + " ";
        }
        // Long waits are legal but slow; keep the run short without changing what is parsed.
        if (text.rfind("wait 1e3", 0) == 0 || text.rfind("frames 1e3", 0) == 0)
            continue;
        const std::size_t messagesBefore = err.str().size();
        if (!runner.run(text, line))
        {
            ++refused;
            EXPECT_GT(err.str().size(), messagesBefore) << "a refused line says why: " << text;
        }
    }
    EXPECT_GT(refused, 0);
}
} // namespace deepshaft::test

namespace deepshaft::test
{
TEST(ScriptRunner, NumbersArePlainDecimalTextInEveryLocale)
{
    const std::pair<const char*, double> accepted[] = {
        {"12", 12.0}, {"-0.5", -0.5},     {"1e3", 1000.0}, {"2.5E-1", 0.25}, {"+3", 3.0},
        {".5", 0.5},  {"3.4e38", 3.4e38}, {"0e-999", 0.0}, {"-0.000", 0.0},  {"1e-40", 1e-40}};
    // Past what a float holds, large or small, as well as text that is no plain number.
    const char* const refused[] = {"",      " 5", "5 ", "0x10", "1,5",    "nan",   "inf",   "-inf",
                                   "1e400", "5s", "1e", "--1",  "3.5e38", "-1e39", "1e-50", "1e-400"};
    // A program-wide locale with another decimal mark must change nothing.
    struct CommaDecimal : std::numpunct<char>
    {
        char do_decimal_point() const override { return ','; }
    };
    const std::locale before = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    for (const auto& [text, value] : accepted)
    {
        double read = 0.0;
        EXPECT_TRUE(parseFiniteNumber(text, read)) << text;
        EXPECT_EQ(read, value) << text;
    }
    for (const char* text : refused)
    {
        double read = 0.0;
        EXPECT_FALSE(parseFiniteNumber(text, read)) << "'" << text << "'";
    }
    std::locale::global(before);
}
} // namespace deepshaft::test

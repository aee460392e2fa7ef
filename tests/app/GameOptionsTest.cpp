// The windowed game's command line.
#include "app/GameOptions.h"

#include "support/CommandLine.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace deepshaft
{
namespace
{
// Feeds argument lists to parseGameOptions through one small wrapper and compares the filled
// GameOptions, or the error text, with what each case expects. The accepting tests start from a
// fresh options object, so a field that no argument names shows its default. The refusing test is
// driven by a table, one row per bad command line, and wants both a false result and an error that
// mentions the cause.
bool parse(std::vector<std::string> args, GameOptions& options, std::string& error)
{
    return test::parseCommandLine(parseGameOptions, "deepshaft", std::move(args), options, error);
}

TEST(GameOptions, DefaultsAreALiveRunInA1280By720Window)
{
    GameOptions options;
    std::string error;
    ASSERT_TRUE(parse({}, options, error));
    EXPECT_EQ(options.width, 1280);
    EXPECT_EQ(options.height, 720);
    // No frame limit. The table below has -3 refused as an argument, so a negative count stands
    // for the default alone.
    EXPECT_EQ(options.frames, -1);
    // Zero lies outside what the option takes (even 0.1 is refused below), so it can mark a scale
    // nobody chose.
    EXPECT_EQ(options.renderScale, 0.0f) << "picked from the frame time";
    EXPECT_FALSE(options.recorded());
}

TEST(GameOptions, ReadsEveryOption)
{
    GameOptions options;
    std::string error;
    // All options go into one command line, so this also shows that none of them swallows the next
    // one's name or value.
    ASSERT_TRUE(parse({"--data-dir", "/tmp/d", "--scene", "s.json", "--script", "run.txt", "--frames", "12", "--size",
                       "800x600", "--screenshot", "out.png", "--render-scale", "0.5", "--quality", "low", "--replay",
                       "best.replay"},
                      options, error))
        << error;
    EXPECT_EQ(options.dataDir, "/tmp/d");
    EXPECT_EQ(options.scenePath, "s.json");
    EXPECT_EQ(options.scriptPath, "run.txt");
    EXPECT_EQ(options.frames, 12);
    EXPECT_EQ(options.width, 800);
    EXPECT_EQ(options.height, 600);
    EXPECT_EQ(options.screenshot, "out.png");
    // 0.5 has an exact binary form, so an exact comparison holds.
    EXPECT_EQ(options.renderScale, 0.5f);
    EXPECT_EQ(options.quality, GraphicsChoice::Low);
    EXPECT_EQ(options.replayPath, "best.replay");
    EXPECT_TRUE(options.recorded());
}

TEST(GameOptions, QualityTakesEachGraphicsChoice)
{
    for (const auto& [word, choice] :
         {std::pair{"auto", GraphicsChoice::Auto}, std::pair{"low", GraphicsChoice::Low},
          std::pair{"medium", GraphicsChoice::Medium}, std::pair{"high", GraphicsChoice::High}})
    {
        GameOptions options;
        std::string error;
        ASSERT_TRUE(parse({"--quality", word}, options, error)) << error;
        EXPECT_EQ(options.quality, choice) << word;
    }
    // With no --quality the field stays empty, which differs from an explicit "auto": that one
    // yields GraphicsChoice::Auto.
    GameOptions none;
    std::string error;
    ASSERT_TRUE(parse({}, none, error));
    EXPECT_EQ(none.quality, std::nullopt) << "the player's setting";
}

TEST(GameOptions, ScreenshotAloneMakesARecordedRun)
{
    GameOptions options;
    std::string error;
    ASSERT_TRUE(parse({"--screenshot", "menu.png"}, options, error));
    EXPECT_TRUE(options.recorded());
}

struct BadCase
{
    // Becomes the last part of the test's name, so GoogleTest needs it unique and made of letters
    // and digits.
    const char* name;
    std::vector<std::string> args;
    // A fragment looked for anywhere in the error text; the rest of the wording is free.
    const char* errorMentions;
};

class GameOptionsRejects : public testing::TestWithParam<BadCase>
{
};

TEST_P(GameOptionsRejects, BadCommandLinesWithAReason)
{
    GameOptions options;
    std::string error;
    EXPECT_FALSE(parse(GetParam().args, options, error));
    EXPECT_NE(error.find(GetParam().errorMentions), std::string::npos) << error;
}
// Some rows sit just past a limit of their own: 1e39 fits a double but not a float, whose largest
// value is about 3.4e38, and 1000000001 still fits a 32-bit int, so it is refused for its size and
// not for overflow.
INSTANTIATE_TEST_SUITE_P(
    Table, GameOptionsRejects,
    testing::Values(BadCase{"UnknownOption", {"--fullscreen"}, "--fullscreen"},
                    BadCase{"MissingValue", {"--size"}, "needs a value"},
                    BadCase{"SizeWithoutHeight", {"--size", "1280"}, "--size"},
                    BadCase{"SizeWithTrailingText", {"--size", "1280x720px"}, "--size"},
                    BadCase{"ZeroSize", {"--size", "0x720"}, "--size"},
                    BadCase{"HugeSize", {"--size", "100000x720"}, "--size"},
                    BadCase{"NegativeFrames", {"--frames", "-3"}, "--frames"},
                    BadCase{"FractionalFrames", {"--frames", "2.5"}, "--frames"},
                    BadCase{"EmptyScript", {"--script", ""}, "needs a value"},
                    BadCase{"EmptyScreenshot", {"--screenshot", ""}, "--screenshot needs a value"},
                    BadCase{"RenderScaleBeyondAFloat", {"--render-scale", "1e39"}, "larger than a float holds"},
                    BadCase{"FramesPastTheLargest", {"--frames", "1000000001"}, "--frames"},
                    BadCase{"RenderScaleAboveOne", {"--render-scale", "1.5"}, "--render-scale"},
                    BadCase{"RenderScaleTooSmall", {"--render-scale", "0.1"}, "--render-scale"},
                    BadCase{"RenderScaleNotANumber", {"--render-scale", "half"}, "--render-scale"},
                    BadCase{"RenderScaleNotFinite", {"--render-scale", "nan"}, "--render-scale"},
                    BadCase{"QualityUnknown", {"--quality", "ultra"}, "--quality"},
                    BadCase{"QualityCapitalised", {"--quality", "High"}, "--quality"},
                    BadCase{"QualityMissing", {"--quality"}, "needs a value"}),
    [](const auto& info) { return std::string(info.param.name); });
} // namespace
} // namespace deepshaft

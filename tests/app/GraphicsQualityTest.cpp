// The quality the game draws at follows the player's Graphics choice while it runs: a tap on the settings
// panel's Graphics button changes the 3D pass on the next frame, a held level never steps with the frame time,
// Auto does and remembers where it settled, and a choice given for one run holds whatever the panel says.
#include "app/GraphicsQuality.h"

#include "app/GameRuntime.h"
#include "app/ScriptRunner.h"
#include "persistence/SettingKeys.h"
#include "persistence/Settings.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <sstream>

namespace deepshaft::test
{
namespace
{
constexpr double kBudget = 1.0 / 60.0;

// Frames at `seconds` each for `wallSeconds` of wall time; true when Auto stepped on any of them.
bool framesAt(GraphicsQuality& quality, double seconds, double wallSeconds)
{
    bool stepped = false;
    for (double t = 0.0; t < wallSeconds; t += seconds)
        stepped = quality.addFrame(seconds, seconds) || stepped;
    return stepped;
}

TEST(GraphicsQuality, EachChoiceMadeWhileRunningChangesTheQualityOnTheNextFrame)
{
    Settings settings;
    SettingsQualityMemory memory(settings);
    GraphicsQuality quality(memory, kBudget);
    ASSERT_EQ(quality.quality(), qualityOf(QualityLevel::Medium)) << "Auto, the first time";

    struct Case
    {
        const char* choice;
        QualityLevel level;
    };
    for (const Case& c : {Case{"low", QualityLevel::Low}, Case{"high", QualityLevel::High},
                          Case{"medium", QualityLevel::Medium}, Case{"low", QualityLevel::Low}})
    {
        SCOPED_TRACE(c.choice);
        ASSERT_TRUE(settings.set(settings::kGraphics, c.choice));
        EXPECT_TRUE(quality.followChoice());
        EXPECT_EQ(quality.quality(), qualityOf(c.level));
        EXPECT_FALSE(quality.followChoice()) << "the same choice again changes nothing";
        EXPECT_FALSE(framesAt(quality, 0.5, 10.0)) << "a held level does not step on slow frames";
        EXPECT_EQ(quality.quality(), qualityOf(c.level));
    }
}

TEST(GraphicsQuality, AutoStepsWithTheFrameTimeAndAChoiceOfAutoStartsWhereItSettled)
{
    Settings settings;
    SettingsQualityMemory memory(settings);
    GraphicsQuality quality(memory, kBudget);
    EXPECT_TRUE(framesAt(quality, 0.5, 3.0)) << "2 frames a second are far over the budget";
    EXPECT_EQ(quality.quality().level, QualityLevel::Low);
    EXPECT_EQ(settings.get(settings::kAutoQuality), "low");

    ASSERT_TRUE(settings.set(settings::kGraphics, "high"));
    ASSERT_TRUE(quality.followChoice());
    ASSERT_TRUE(settings.set(settings::kGraphics, "auto"));
    EXPECT_TRUE(quality.followChoice());
    EXPECT_EQ(quality.quality(), qualityOf(QualityLevel::Low)) << "where Auto last settled";
}

TEST(GraphicsQuality, AChoiceForOneRunHoldsWhateverThePanelSays)
{
    Settings settings;
    SettingsQualityMemory memory(settings);
    struct Case
    {
        GraphicsChoice runChoice;
        float renderScale;
        RenderQuality want;
    };
    RenderQuality halfLow = qualityOf(QualityLevel::Low);
    halfLow.renderScale = 0.5f;
    RenderQuality halfMedium = qualityOf(QualityLevel::Medium);
    halfMedium.renderScale = 0.5f;
    for (const Case& c : {Case{GraphicsChoice::High, 0.0f, qualityOf(QualityLevel::High)},
                          Case{GraphicsChoice::Low, 0.5f, halfLow}, Case{GraphicsChoice::Auto, 0.5f, halfMedium}})
    {
        SCOPED_TRACE(graphicsChoiceName(c.runChoice));
        ASSERT_TRUE(settings.set(settings::kGraphics, "medium"));
        GraphicsQuality quality(memory, kBudget, c.runChoice, c.renderScale);
        EXPECT_EQ(quality.quality(), c.want);
        ASSERT_TRUE(settings.set(settings::kGraphics, "low"));
        EXPECT_FALSE(quality.followChoice());
        EXPECT_FALSE(framesAt(quality, 0.5, 10.0)) << "a scale given by hand holds, Auto's too";
        EXPECT_EQ(quality.quality(), c.want);
    }
}

TEST(GraphicsQuality, TheSettingsPanelsGraphicsButtonChangesTheQualityOfTheRunningGame)
{
    TempDir dir;
    RuntimeOptions options;
    options.dataDir = dir.str();
    GameRuntime runtime(options);
    ASSERT_TRUE(runtime.start());
    SettingsQualityMemory memory(runtime.settings());
    GraphicsQuality quality(memory, kBudget);
    ASSERT_EQ(quality.quality().level, QualityLevel::Medium);

    std::ostringstream out, err;
    ScriptRunner runner(runtime, 1.0f / 60.0f, out, err);
    ASSERT_TRUE(runner.run("tap SettingsButton", 1)) << err.str();
    // Auto, then Low, Medium and High, each one tap of the same button.
    for (const QualityLevel level : {QualityLevel::Low, QualityLevel::Medium, QualityLevel::High})
    {
        SCOPED_TRACE(qualityLevelName(level));
        ASSERT_TRUE(runner.run("tap GraphicsButton", 2)) << err.str();
        EXPECT_TRUE(quality.followChoice());
        EXPECT_EQ(quality.quality(), qualityOf(level));
    }
}
} // namespace
} // namespace deepshaft::test

// The Graphics choice and where a run's quality starts: a fixed choice holds its level, Auto starts where it
// last settled (kept in the settings), Medium the first time.
#include "app/GraphicsChoice.h"

#include "persistence/SettingKeys.h"

#include <gtest/gtest.h>

namespace deepshaft
{
namespace
{
TEST(GraphicsChoice, WordsAreTheSettingsOwnAndOthersAreRefused)
{
    for (GraphicsChoice c : {GraphicsChoice::Auto, GraphicsChoice::Low, GraphicsChoice::Medium, GraphicsChoice::High})
    {
        std::optional<GraphicsChoice> parsed;
        ASSERT_TRUE(parseGraphicsChoice(graphicsChoiceName(c), parsed));
        EXPECT_EQ(parsed, c);
    }
    std::optional<GraphicsChoice> untouched = GraphicsChoice::Low;
    for (const char* bad : {"", "AUTO", "ultra", "low "})
        EXPECT_FALSE(parseGraphicsChoice(bad, untouched)) << bad;
    EXPECT_EQ(untouched, GraphicsChoice::Low);
    EXPECT_EQ(fixedLevelOf(GraphicsChoice::Auto), std::nullopt);
    EXPECT_EQ(fixedLevelOf(GraphicsChoice::Medium), QualityLevel::Medium);
}

TEST(GraphicsChoice, AutoStartsWhereItLastSettledAndAFixedChoiceHoldsItsLevel)
{
    Settings settings; // every setting at its default
    SettingsQualityMemory memory(settings);
    EXPECT_EQ(memory.choice(), GraphicsChoice::Auto);
    EXPECT_EQ(startingLevel(memory.choice(), memory), QualityLevel::Medium) << "the first time";

    memory.rememberLevel(QualityLevel::Low);
    EXPECT_EQ(settings.get(settings::kAutoQuality), "low");
    EXPECT_EQ(startingLevel(GraphicsChoice::Auto, memory), QualityLevel::Low);

    ASSERT_TRUE(settings.set(settings::kGraphics, "high"));
    EXPECT_EQ(memory.choice(), GraphicsChoice::High);
    EXPECT_EQ(startingLevel(memory.choice(), memory), QualityLevel::High) << "the player's choice over Auto's";
}
} // namespace
} // namespace deepshaft

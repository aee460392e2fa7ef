// The headless runner's adverts: by default every call the game makes may show one; with the house
// pacing (`--adverts house`) the first comes at the third game over and the next only after three
// minutes of play.
#include "app/HeadlessTestSupport.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace deepshaft::test
{
namespace
{
// The number of adverts shown before each `state` line, in order.
std::vector<int> advertsBeforeEachState(const HeadlessRun& run)
{
    std::vector<int> counts;
    int shown = 0;
    for (const std::string& line : run.lines)
    {
        if (line == "info: advert shown: house-interstitial")
            ++shown;
        else if (!line.empty() && line.front() == '{')
            counts.push_back(shown);
    }
    return counts;
}

TEST(AdvertPace, HouseAdvertsWaitForTheThirdGameOverAndThreeMinutesOfPlay)
{
    TempDir data;
    const HeadlessRun run = runHeadlessScript("house_adverts.txt", data.str(), "--adverts house");
    ASSERT_EQ(run.exitCode, 0);
    ASSERT_EQ(run.states.size(), 5u);
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(run.states[static_cast<std::size_t>(i)]["gameOver"].get<bool>()) << "run " << i + 1;
    EXPECT_TRUE(run.states[4]["pause"].get<bool>());
    EXPECT_EQ(advertsBeforeEachState(run), (std::vector<int>{0, 0, 1, 1, 1}));
}

TEST(AdvertPace, HeadlessAdvertsByDefaultShowAtEveryChance)
{
    TempDir data;
    const HeadlessRun run = runHeadlessScript("house_adverts.txt", data.str());
    ASSERT_EQ(run.exitCode, 0);
    // Each run's pause shows one (its resume asks for the next), and each game over another.
    EXPECT_EQ(advertsBeforeEachState(run), (std::vector<int>{2, 4, 6, 8, 9}));
}

TEST(AdvertPace, UnknownAdvertChoiceIsRefused)
{
    TempDir data;
    const HeadlessRun run = runHeadless(data.str(), "--adverts sometimes");
    EXPECT_EQ(run.exitCode, 2);
}
} // namespace
} // namespace deepshaft::test

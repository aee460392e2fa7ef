#include "platform/render/RenderQuality.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace deepshaft
{
namespace
{
constexpr double kBudget = 1.0 / 144.0;

// A machine's frame time at a step of the ladder: the level's shading (Medium about half of High, Low a
// third) times the pixels, times how slow the machine is.
double frameSeconds(const QualityStep& step, double secondsAtHigh)
{
    const double shading = step.level == QualityLevel::High ? 1.0 : step.level == QualityLevel::Medium ? 0.5 : 0.33;
    return secondsAtHigh * shading * step.renderScale * step.renderScale;
}

// Feeds frames at the machine's own pace for `seconds` of wall time; returns the changes.
int run(RenderQualityGovernor& governor, double secondsAtHigh, double seconds)
{
    int changes = 0;
    for (double wall = 0.0; wall < seconds;)
    {
        const double frame = frameSeconds(governor.current(), secondsAtHigh);
        changes += governor.addFrame(frame, frame) ? 1 : 0;
        wall += frame;
    }
    return changes;
}

TEST(QualityLadder, LevelsAreNamedAsPlayersKnowThemAndGetCheaperDownTheLadder)
{
    for (QualityLevel level : {QualityLevel::Low, QualityLevel::Medium, QualityLevel::High})
        EXPECT_EQ(parseQualityLevel(qualityLevelName(level)), level);
    EXPECT_EQ(parseQualityLevel("ultra"), std::nullopt);
    EXPECT_EQ(parseQualityLevel("Low"), std::nullopt);

    const RenderQuality high = qualityOf(QualityLevel::High), medium = qualityOf(QualityLevel::Medium),
                        low = qualityOf(QualityLevel::Low);
    EXPECT_TRUE(high.shadowMap && high.softShadows && !high.vertexLight);
    EXPECT_EQ(high.shadowMapSize, 1024);
    EXPECT_EQ(high.msaaSamples, 4);
    EXPECT_TRUE(medium.shadowMap && !medium.softShadows && medium.vertexLight);
    EXPECT_EQ(medium.shadowMapSize, 512);
    EXPECT_LT(medium.shadowReach, high.shadowReach) << "the smaller map covers less, near the character";
    EXPECT_EQ(medium.msaaSamples, 0);
    EXPECT_TRUE(!low.shadowMap && low.vertexLight);
    EXPECT_EQ(low.msaaSamples, 0);
    for (const RenderQuality& q : {high, medium, low})
        EXPECT_EQ(q.renderScale, 1.0f);

    // Shading steps down before resolution, and the scale never goes below what the game picks by itself.
    const std::vector<QualityStep>& steps = qualitySteps();
    ASSERT_EQ(steps.size(), 3u) << "the scale blit was measured to cost more than it saves";
    EXPECT_EQ(steps[0].level, QualityLevel::High);
    EXPECT_EQ(steps[1].level, QualityLevel::Medium);
    EXPECT_EQ(steps[2].level, QualityLevel::Low);
    for (std::size_t i = 0; i < steps.size(); ++i)
    {
        EXPECT_GE(steps[i].renderScale, kSmallestAutoRenderScale);
        if (i > 0)
        {
            EXPECT_LT(frameSeconds(steps[i], 1.0), frameSeconds(steps[i - 1], 1.0)) << i;
        }
    }
    EXPECT_EQ(stepOf(QualityLevel::Medium), 1u);
}

struct MachineCase
{
    std::string name;
    double secondsAtHigh; // frame time at High, full scale
    std::size_t expectedStep;
    friend void PrintTo(const MachineCase& c, std::ostream* out) { *out << c.name; }
};

class QualityOnAMachine : public testing::TestWithParam<MachineCase>
{
};

TEST_P(QualityOnAMachine, SettlesFromMediumOnTheFinestStepThatKeepsTheBudget)
{
    const MachineCase& c = GetParam();
    RenderQualityGovernor governor(kBudget, stepOf(QualityLevel::Medium));
    const int changes = run(governor, c.secondsAtHigh, 30.0);
    EXPECT_EQ(governor.step(), c.expectedStep);
    EXPECT_LE(frameSeconds(governor.current(), c.secondsAtHigh), kBudget * RenderQualityGovernor::kSlowerThan);
    EXPECT_GE(governor.current().renderScale, kSmallestAutoRenderScale);
    // Straight there, plus at most one step into a level that then proves too slow and back.
    const std::size_t start = stepOf(QualityLevel::Medium);
    EXPECT_LE(static_cast<std::size_t>(changes),
              (c.expectedStep > start ? c.expectedStep - start : start - c.expectedStep) + 2);
}

INSTANTIATE_TEST_SUITE_P(Machines, QualityOnAMachine,
                         // Stepping finer takes frames well under the budget (kFasterThan), so a machine that would
                         // just keep to the budget at a level stays one below it.
                         testing::Values(MachineCase{"FastClimbsToHigh", kBudget * 0.5, 0},
                                         MachineCase{"MiddlingStaysAtMedium", kBudget * 1.5, 1},
                                         MachineCase{"SlowSettlesOnLow", kBudget * 2.5, 2}),
                         [](const testing::TestParamInfo<MachineCase>& info) { return info.param.name; });

TEST(QualityGovernor, DecidesOnWallTimeSoASlowPageStepsWithinSeconds)
{
    // Two frames a second, every one over the budget: from Medium to Low within three seconds of wall time.
    RenderQualityGovernor governor(kBudget, stepOf(QualityLevel::Medium));
    double wall = 0.0;
    while (governor.current().level != QualityLevel::Low && wall < 60.0)
    {
        governor.addFrame(0.5, 0.5);
        wall += 0.5;
    }
    EXPECT_EQ(governor.current().level, QualityLevel::Low);
    EXPECT_LE(wall, 3.0);

    // A fast window decides as often: after half a second of wall time, not after a count of frames.
    RenderQualityGovernor fast(kBudget, stepOf(QualityLevel::High));
    int frames = 0;
    for (double w = 0.0; fast.step() == 0 && w < 10.0; w += 0.001, ++frames)
        fast.addFrame(kBudget * 2.0, 0.001);
    EXPECT_GE(frames, 900);  // the settling window, then one judged
    EXPECT_LE(frames, 1100); // ... and no more
}

TEST(QualityGovernor, StepsFinerOnlyAfterThreeSecondsOfHeadroomAndNeverIntoAStepThatWasTooSlow)
{
    // 1. Cheap frames: one step finer only once three seconds of windows were well under the budget.
    RenderQualityGovernor governor(kBudget, stepOf(QualityLevel::Low));
    double wall = 0.0;
    while (governor.step() == stepOf(QualityLevel::Low) && wall < 20.0)
    {
        governor.addFrame(kBudget * 0.1, kBudget);
        wall += kBudget;
    }
    EXPECT_EQ(governor.step(), stepOf(QualityLevel::Medium));
    EXPECT_GE(wall, RenderQualityGovernor::kHeadroomSeconds);

    // 2. A window near the budget in between starts the wait again.
    RenderQualityGovernor interrupted(kBudget, stepOf(QualityLevel::Low));
    for (double w = 0.0; w < 2.6; w += kBudget)
        interrupted.addFrame(kBudget * 0.1, kBudget);
    for (double w = 0.0; w < 0.6; w += kBudget)
        interrupted.addFrame(kBudget * 0.9, kBudget);
    for (double w = 0.0; w < 2.0; w += kBudget)
        interrupted.addFrame(kBudget * 0.1, kBudget);
    EXPECT_EQ(interrupted.step(), stepOf(QualityLevel::Low));

    // 3. Cheap everywhere but at High: it climbs, finds High too slow and stays at Medium for good.
    RenderQualityGovernor climber(kBudget, stepOf(QualityLevel::Low));
    for (double w = 0.0; w < 60.0; w += kBudget)
        climber.addFrame(climber.step() == 0 ? kBudget * 1.5 : kBudget * 0.1, kBudget);
    EXPECT_EQ(climber.step(), stepOf(QualityLevel::Medium));
}

TEST(QualityGovernor, TooSlowEvenAtLowStaysAtLow)
{
    RenderQualityGovernor governor(kBudget, stepOf(QualityLevel::Medium));
    EXPECT_EQ(run(governor, kBudget * 20.0, 30.0), 1);
    EXPECT_EQ(governor.current().level, QualityLevel::Low);
    EXPECT_EQ(governor.current().renderScale, 1.0f);
}

TEST(QualityGovernor, OneSlowFrameAmongFastOnesChangesNothing)
{
    RenderQualityGovernor governor(kBudget, stepOf(QualityLevel::Medium));
    for (int frame = 0; frame < 3000; ++frame)
        EXPECT_FALSE(governor.addFrame(frame % 10 == 0 ? kBudget * 20.0 : kBudget * 0.8, kBudget)) << "frame " << frame;
    EXPECT_EQ(governor.step(), stepOf(QualityLevel::Medium));
}
} // namespace
} // namespace deepshaft

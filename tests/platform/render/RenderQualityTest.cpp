#include "platform/render/RenderQuality.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace deepshaft
{
namespace
{
constexpr double kBudget = 1.0 / 144.0;

// A machine's frame time at a quality level: pixels times samples (four samples cost 2.6 times one) times
// the shading (one shadow tap in place of four saves 15%), plus a little for the shadow map, times how
// slow the machine is.
double frameSeconds(const RenderQuality& q, double secondsPerFullFrame)
{
    const double samples = q.msaaSamples > 0 ? 2.6 : 1.0;
    const double shading = q.softShadows ? 1.0 : 0.85;
    const double shadow = 0.05 * (q.shadowMapSize / 1024.0) * (q.shadowMapSize / 1024.0);
    return secondsPerFullFrame * (q.renderScale * q.renderScale * samples * shading + shadow) / 2.65;
}

struct MachineCase
{
    std::string name;
    double secondsAtFinest; // frame time at the finest level
    std::size_t expectedLevel;
    friend void PrintTo(const MachineCase& c, std::ostream* out) { *out << c.name; }
};

class RenderQualityOnAMachine : public testing::TestWithParam<MachineCase>
{
};

TEST_P(RenderQualityOnAMachine, SettlesOnTheFinestLevelThatKeepsTheBudget)
{
    const MachineCase& c = GetParam();
    RenderQualityGovernor governor(kBudget);
    std::size_t changes = 0;
    for (int frame = 0; frame < 3000; ++frame)
        changes += governor.addFrame(frameSeconds(governor.quality(), c.secondsAtFinest)) ? 1 : 0;
    EXPECT_EQ(governor.level(), c.expectedLevel);
    EXPECT_LE(frameSeconds(governor.quality(), c.secondsAtFinest), kBudget * RenderQualityGovernor::kSlowerThan)
        << "the level it settles on keeps the budget";
    // Straight there from the start, plus at most one step into a level that then proves too slow and back.
    const std::size_t start = RenderQualityGovernor::kStartLevel;
    EXPECT_LE(changes, (c.expectedLevel > start ? c.expectedLevel - start : start - c.expectedLevel) + 2);
    EXPECT_GE(governor.quality().renderScale, kSmallestAutoRenderScale);
}

INSTANTIATE_TEST_SUITE_P(Machines, RenderQualityOnAMachine,
                         // Stepping up takes frames well under the budget (kFasterThan), so a machine that would just
                         // keep to the budget at a level stays one below it.
                         testing::Values(MachineCase{"FastClimbsToTheFinest", kBudget * 0.5, 0},
                                         MachineCase{"JustFastEnoughStaysOneBelowTheFinest", kBudget * 1.0, 1},
                                         MachineCase{"SomewhatSlowKeepsMultisamplingAtASmallerScale", kBudget * 1.3, 2},
                                         MachineCase{"SlowStaysWithoutMultisampling", kBudget * 2.5, 3},
                                         MachineCase{"VerySlowKeepsSoftShadowsWithASmallerShadowMap", kBudget * 4.8, 6},
                                         MachineCase{"SlowestEndsAtTheCheapestWithOneShadowTap", kBudget * 5.5, 7}),
                         [](const testing::TestParamInfo<MachineCase>& info) { return info.param.name; });

TEST(RenderQualityGovernor, StepsBackUpWhenFramesGetCheapButNeverIntoALevelThatWasTooSlow)
{
    RenderQualityGovernor governor(kBudget);
    // A heavy stretch walks it down to the cheapest level.
    for (int frame = 0; frame < 2000; ++frame)
        governor.addFrame(frameSeconds(governor.quality(), kBudget * 5.0));
    ASSERT_EQ(governor.level(), renderQualityLevels().size() - 1);
    // Then frames get cheap: it may step up only as far as the levels not yet found too slow.
    for (int frame = 0; frame < 2000; ++frame)
        governor.addFrame(kBudget * 0.1);
    EXPECT_EQ(governor.level(), renderQualityLevels().size() - 1)
        << "every finer level was too slow during the heavy stretch";

    RenderQualityGovernor fresh(kBudget);
    for (int frame = 0; frame < 2000; ++frame) // cheap everywhere but at the finest level
        fresh.addFrame(fresh.level() == 0 ? kBudget * 1.5 : kBudget * 0.1);
    EXPECT_EQ(fresh.level(), 1u) << "climbed to the finest, found it too slow and stayed one below";
}

TEST(RenderQualityGovernor, OneSlowFrameAmongFastOnesChangesNothing)
{
    RenderQualityGovernor governor(kBudget);
    for (int frame = 0; frame < 3000; ++frame)
        EXPECT_FALSE(governor.addFrame(frame % 10 == 0 ? kBudget * 20.0 : kBudget * 0.8)) << "frame " << frame;
    EXPECT_EQ(governor.level(), RenderQualityGovernor::kStartLevel);
}
} // namespace
} // namespace deepshaft

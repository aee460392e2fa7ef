#include "flow/GameManager.h"
#include "support/SceneHarness.h"
#include "world/PlatformFlow.h"
#include "world/WorldTestSteps.h"

#include <gtest/gtest.h>

#include <ostream>

namespace deepshaft::test
{
namespace
{
// The conveyor in world_conveyor.json is turned a quarter turn, so its forward is +x.
struct FlowCase
{
    // Becomes the last part of the test's name, so it must be unique in the table and use letters,
    // digits or underscores.
    const char* name;
    float startX;
    int steps;
    float expectedX;
};
// Names the case in failure messages.
void PrintTo(const FlowCase& c, std::ostream* os)
{
    *os << c.name;
}
// A step is 0.02 s and moves the box 0.18 units: 99.7 ends at 99.88, short of the reset, while
// 99.9 would reach 100.08 and goes back.
constexpr FlowCase kFlowCases[] = {
    {"MovesNineUnitsPerSecondAlongItsForward", 0.0f, 50, 9.0f},
    {"PutBackAtStartWhenReachingReset", 99.9f, 1, -135.0f},
    {"NotPutBackBeforeReachingReset", 99.7f, 1, 99.88f},
    {"AlreadyPastResetGoesBackInItsFirstStep", 150.0f, 1, -135.0f},
};
class PlatformFlowForwardTest : public testing::TestWithParam<FlowCase>
{
};
} // namespace

TEST_P(PlatformFlowForwardTest, MovesAndResetsDuringARun)
{
    const FlowCase& c = GetParam();
    SceneHarness h("world_conveyor.json");
    ASSERT_TRUE(h.started()) << logText(h);
    SceneObject box = h.find("Forward");
    box.transform().setWorldPosition({c.startX, 3.0f, -7.0f});
    h.frame();
    h.get<GameManager>("GameManager").EnterGame();

    physicsSteps(h, c.steps);

    const glm::vec3 p = box.transform().worldPosition();
    EXPECT_NEAR(p.x, c.expectedX, 1e-3f);
    EXPECT_NEAR(p.y, 3.0f, 1e-5f);
    EXPECT_NEAR(p.z, -7.0f, 1e-5f); // the quarter turn sends all of the motion along x
}
INSTANTIATE_TEST_SUITE_P(Table, PlatformFlowForwardTest, testing::ValuesIn(kFlowCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PlatformFlowForward, StandsStillBeforeTheRunAndAfterGameOver)
{
    SceneHarness h("world_conveyor.json");
    ASSERT_TRUE(h.started()) << logText(h);
    SceneObject box = h.find("Forward");
    const glm::vec3 start{150.0f, 2.0f, 4.0f}; // past the reset line, yet nothing happens in the menus
    box.transform().setWorldPosition(start);

    h.frame(30);
    EXPECT_EQ(box.transform().worldPosition(), start);

    GameManager& game = h.get<GameManager>("GameManager");
    game.EnterGame();
    physicsSteps(h, 3);
    const glm::vec3 frozen = box.transform().worldPosition();
    // The first step is spent on going back to -135, and the other two move the box 0.36 units to
    // -134.64.
    EXPECT_NEAR(frozen.x, -135.0f + 2.0f * 9.0f * kPhysicsStep, 1e-3f);
    game.PlayerDies();
    h.frame(30);
    EXPECT_EQ(box.transform().worldPosition(), frozen);
}
} // namespace deepshaft::test

namespace deepshaft::test
{
// The built-in scene of an earlier build (commit 033c756) names its conveyor "PlatformFlowForward": turned a
// quarter turn on Platform7 (at world x -6), it flows at 3 units a second along the platform's +x, and once
// its local x reaches 9 it is put back at world x -15, keeping its height and depth.
TEST(PlatformFlowForward, TheConveyorOfAnEarlierBuildsSceneFlowsAndResetsOnLocalX)
{
    SceneHarness h("game_of_033c756.json");
    ASSERT_TRUE(h.started()) << logText(h);
    h.frame();
    h.get<GameManager>("GameManager").EnterGame();
    SceneObject conveyor = h.find("Platform7").findChild("Conveyor7");
    ASSERT_TRUE(conveyor.alive());
    const glm::vec3 start = conveyor.transform().worldPosition();
    const float step = 3.0f * kPhysicsStep;

    int wraps = 0;
    for (int i = 0; i < 480; ++i)
    {
        const float before = conveyor.transform().localPosition().x;
        physicsSteps(h, 1);
        const glm::vec3 world = conveyor.transform().worldPosition();
        ASSERT_NEAR(world.y, start.y, 1e-4f) << "step " << i;
        ASSERT_NEAR(world.z, start.z, 1e-4f) << "step " << i;
        if (before + step >= 9.0f)
        {
            ASSERT_NEAR(world.x, -15.0f, 1e-4f) << "step " << i;
            ++wraps;
        }
        else
        {
            ASSERT_NEAR(conveyor.transform().localPosition().x, before + step, 1e-4f) << "step " << i;
        }
    }
    // 0 to 9 takes 3 s, then -9 to 9 takes 6 s: two resets in 9.6 s of the run.
    EXPECT_EQ(wraps, 2);
}
} // namespace deepshaft::test

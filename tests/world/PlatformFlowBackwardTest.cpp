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
struct FlowCase
{
    const char* name;
    float startZ;
    int steps;
    float expectedZ;
};
// Names the case in failure messages.
void PrintTo(const FlowCase& c, std::ostream* os)
{
    *os << c.name;
}
// A step is 0.02 s, so the box moves 9 * 0.02 = 0.18 per step and 50 steps make 9 units. From
// -99.7 one step ends at -99.88, short of the reset at -100. In the last case the first step wraps
// to 135 and the second moves on to 134.82.
constexpr FlowCase kFlowCases[] = {
    {"MovesNineUnitsPerSecond", 0.0f, 50, -9.0f},
    {"PutBackAtStartWhenPastReset", -99.9f, 1, 135.0f}, // -99.9 - 0.18 crosses -100
    {"NotPutBackBeforeReachingReset", -99.7f, 1, -99.88f},
    {"KeepsFlowingAfterTheWrap", -99.9f, 2, 134.82f},
};
class PlatformFlowBackwardTest : public testing::TestWithParam<FlowCase>
{
};
} // namespace

TEST_P(PlatformFlowBackwardTest, MovesAndResetsDuringARun)
{
    const FlowCase& c = GetParam();
    SceneHarness h("world_conveyor.json");
    ASSERT_TRUE(h.started()) << logText(h);
    h.frame();
    h.get<GameManager>("GameManager").EnterGame();
    SceneObject box = h.find("Backward");
    // Placed after the run starts and with no frame in between, so the counted steps begin exactly
    // at startZ.
    box.transform().setWorldPosition({2.0f, 3.0f, c.startZ});

    physicsSteps(h, c.steps);

    const glm::vec3 p = box.transform().worldPosition();
    EXPECT_NEAR(p.z, c.expectedZ, 1e-3f);
    EXPECT_FLOAT_EQ(p.x, 2.0f);
    EXPECT_FLOAT_EQ(p.y, 3.0f);
}
INSTANTIATE_TEST_SUITE_P(Table, PlatformFlowBackwardTest, testing::ValuesIn(kFlowCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PlatformFlowBackward, WrapLandsExactlyOnStart)
{
    SceneHarness h("world_conveyor.json");
    ASSERT_TRUE(h.started()) << logText(h);
    h.frame();
    h.get<GameManager>("GameManager").EnterGame();
    SceneObject box = h.find("Backward");
    box.transform().setWorldPosition({0.0f, 0.0f, -99.9f});

    physicsSteps(h, 1);

    // Compared exactly: carrying over the 0.08 beyond -100 would give 134.92.
    EXPECT_EQ(box.transform().worldPosition().z, 135.0f); // the overshoot is dropped, not carried over
}

TEST(PlatformFlowBackward, StandsStillBeforeTheRunAndAfterGameOver)
{
    SceneHarness h("world_conveyor.json");
    ASSERT_TRUE(h.started()) << logText(h);
    SceneObject box = h.find("Backward");
    const glm::vec3 start{1.0f, 2.0f, 40.0f};
    box.transform().setWorldPosition(start);

    // In the menus.
    h.frame(30);
    EXPECT_EQ(box.transform().worldPosition(), start);

    // During the run it moves, and freezes where it is once the run is over.
    GameManager& game = h.get<GameManager>("GameManager");
    game.EnterGame();
    physicsSteps(h, 10);
    const glm::vec3 frozen = box.transform().worldPosition();
    EXPECT_NEAR(frozen.z, 40.0f - 9.0f * 0.2f, 1e-3f);
    game.PlayerDies();
    h.frame(30);
    EXPECT_EQ(box.transform().worldPosition(), frozen);
}

// The one component with its own fields: "Plain" flows forward along z and resets on local z 1 to world z -1;
// "Climber", pitched up a quarter turn so its forward is +y, resets on local y 2 to world y -3.
TEST(PlatformFlow, AxisAndSignChooseTheResetLineAndTheWayItIsCrossed)
{
    SceneHarness h("world_conveyor.json");
    ASSERT_TRUE(h.started()) << logText(h);
    h.frame();
    h.get<GameManager>("GameManager").EnterGame();
    SceneObject plain = h.find("Plain");
    SceneObject climber = h.find("Climber");
    plain.transform().setWorldPosition({4.0f, 5.0f, 0.7f});
    climber.transform().setWorldPosition({4.0f, 1.7f, 6.0f});

    physicsSteps(h, 1); // 0.2 units on
    EXPECT_NEAR(plain.transform().worldPosition().z, 0.9f, 1e-4f);
    EXPECT_NEAR(climber.transform().worldPosition().y, 1.9f, 1e-4f);

    physicsSteps(h, 1);
    EXPECT_EQ(plain.transform().worldPosition(), glm::vec3(4.0f, 5.0f, -1.0f));
    EXPECT_NEAR(climber.transform().worldPosition().y, -3.0f, 1e-5f);
    EXPECT_NEAR(climber.transform().worldPosition().x, 4.0f, 1e-4f);
    EXPECT_NEAR(climber.transform().worldPosition().z, 6.0f, 1e-4f);
}
} // namespace deepshaft::test

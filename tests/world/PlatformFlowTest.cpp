// The scenery conveyor under its scene names: in world_conveyor.json "Forward" (a PlatformFlowForward turned
// a quarter turn, so its forward is +x; it resets on local x 100 to world x -135) and "Backward" (a
// PlatformFlowBackward flowing along -z; it resets on local z -100 to world z 135), both at 9 units a second;
// and the one component with its own axis and sign fields.
#include "world/PlatformFlow.h"

#include "flow/GameManager.h"
#include "support/SceneHarness.h"
#include "world/WorldTestSteps.h"

#include <gtest/gtest.h>

#include <ostream>

namespace deepshaft::test
{
namespace
{
// A conveyor put at `start`, then moved `steps` physics steps into a run: where it is along its axis of
// motion (0 for x, 2 for z); the other two coordinates stay where they were put, within `offAxis`.
struct FlowCase
{
    const char* name;
    const char* conveyor;
    glm::vec3 start;
    int steps;
    int axis;
    float expected;
    float offAxis;
};
// Names the case in failure messages.
void PrintTo(const FlowCase& c, std::ostream* os)
{
    *os << c.name;
}
constexpr float kTurned = 1e-5f; // the quarter turn's rounding
constexpr float kStraight = 1e-6f;
constexpr FlowCase kFlowCases[] = {
    {"ForwardMovesNineUnitsPerSecondAlongItsForward", "Forward", {0.0f, 3.0f, -7.0f}, 50, 0, 9.0f, kTurned},
    {"ForwardPutBackAtStartWhenReachingReset", "Forward", {99.9f, 3.0f, -7.0f}, 1, 0, -135.0f, kTurned},
    {"ForwardNotPutBackBeforeReachingReset", "Forward", {99.7f, 3.0f, -7.0f}, 1, 0, 99.88f, kTurned},
    {"ForwardAlreadyPastResetGoesBackInItsFirstStep", "Forward", {150.0f, 3.0f, -7.0f}, 1, 0, -135.0f, kTurned},
    {"BackwardMovesNineUnitsPerSecond", "Backward", {2.0f, 3.0f, 0.0f}, 50, 2, -9.0f, kStraight},
    // -99.9 - 0.18 crosses -100
    {"BackwardPutBackAtStartWhenPastReset", "Backward", {2.0f, 3.0f, -99.9f}, 1, 2, 135.0f, kStraight},
    {"BackwardNotPutBackBeforeReachingReset", "Backward", {2.0f, 3.0f, -99.7f}, 1, 2, -99.88f, kStraight},
    {"BackwardKeepsFlowingAfterTheWrap", "Backward", {2.0f, 3.0f, -99.9f}, 2, 2, 134.82f, kStraight},
};
class PlatformFlowTest : public testing::TestWithParam<FlowCase>
{
};

// A conveyor put past its reset line in the menus, or partway, stands still until the run; in the run it
// moves `steps` steps to `moved` along `axis`, and freezes there once the run is over.
struct StillCase
{
    const char* name;
    const char* conveyor;
    glm::vec3 start;
    int steps;
    int axis;
    float moved;
};
void PrintTo(const StillCase& c, std::ostream* os)
{
    *os << c.name;
}
const StillCase kStillCases[] = {
    // Past the reset line, yet nothing happens in the menus; the first step of the run puts it back.
    {"Forward", "Forward", {150.0f, 2.0f, 4.0f}, 3, 0, -135.0f + 2.0f * 9.0f * kPhysicsStep},
    {"Backward", "Backward", {1.0f, 2.0f, 40.0f}, 10, 2, 40.0f - 9.0f * 0.2f},
};
class PlatformFlowStill : public testing::TestWithParam<StillCase>
{
};
} // namespace

TEST_P(PlatformFlowTest, MovesAndResetsDuringARun)
{
    const FlowCase& c = GetParam();
    SceneHarness h("world_conveyor.json");
    ASSERT_TRUE(h.started()) << logText(h);
    h.frame();
    h.get<GameManager>("GameManager").EnterGame();
    SceneObject box = h.find(c.conveyor);
    box.transform().setWorldPosition(c.start);

    physicsSteps(h, c.steps);

    const glm::vec3 p = box.transform().worldPosition();
    for (int axis = 0; axis < 3; ++axis)
    {
        if (axis == c.axis)
        {
            EXPECT_NEAR(p[axis], c.expected, 1e-3f);
        }
        else
        {
            EXPECT_NEAR(p[axis], c.start[axis], c.offAxis) << "axis " << axis << " keeps its place";
        }
    }
}
INSTANTIATE_TEST_SUITE_P(Table, PlatformFlowTest, testing::ValuesIn(kFlowCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(PlatformFlowStill, StandsStillBeforeTheRunAndAfterGameOver)
{
    const StillCase& c = GetParam();
    SceneHarness h("world_conveyor.json");
    ASSERT_TRUE(h.started()) << logText(h);
    SceneObject box = h.find(c.conveyor);
    box.transform().setWorldPosition(c.start);

    // In the menus.
    h.frame(30);
    EXPECT_EQ(box.transform().worldPosition(), c.start);

    // During the run it moves, and freezes where it is once the run is over.
    GameManager& game = h.get<GameManager>("GameManager");
    game.EnterGame();
    physicsSteps(h, c.steps);
    const glm::vec3 frozen = box.transform().worldPosition();
    EXPECT_NEAR(frozen[c.axis], c.moved, 1e-3f);
    game.PlayerDies();
    h.frame(30);
    EXPECT_EQ(box.transform().worldPosition(), frozen);
}
INSTANTIATE_TEST_SUITE_P(Table, PlatformFlowStill, testing::ValuesIn(kStillCases),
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

    EXPECT_EQ(box.transform().worldPosition().z, 135.0f); // the overshoot is dropped, not carried over
}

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

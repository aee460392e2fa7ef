#include "platform/ui/Joystick.h"

#include "platform/ui/UiSystem.h"
#include "platform/ui/UiTestScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace deepshaft
{
namespace
{
using test::UiTestScene;

// A 300-pixel stick pad in the lower left with its handle child, on a 1280x720 screen (scale 2/3), so
// screen and reference pixels differ.
class JoystickPad
{
  public:
    JoystickPad(float deadZone = 0.0f, float handleRange = 1.0f)
    {
        ui.scene.input().screenSize = {1280.0f, 720.0f};
        pad = ui.widget("JoyStick", {{0.0f, 0.0f}, {0.0f, 0.0f}, {0.5f, 0.5f}, {300.0f, 300.0f}, {300.0f, 300.0f}});
        handle = ui.box("Handle", {0.0f, 0.0f}, 120.0f, pad);
        stick = &ui.scene.addComponent<Joystick>(pad);
        stick->handle = handle;
        stick->deadZone = deadZone;
        stick->handleRange = handleRange;
        ui.frame();
    }
    // A screen point at this offset from the pad's centre, in pad radii.
    glm::vec2 point(glm::vec2 radii) const { return centre + radii * radius; }
    // Pressed at the centre, then dragged to this offset (a press far outside would not reach the pad).
    void dragTo(glm::vec2 radii) { ui.frame({UiTestScene::down(centre), UiTestScene::move(point(radii))}); }
    // The stick gives these axes, and its handle shows them in the pad's reference pixels (radius 150).
    void expectAxes(glm::vec2 expected) const
    {
        EXPECT_NEAR(stick->horizontal(), expected.x, 1e-4f);
        EXPECT_NEAR(stick->vertical(), expected.y, 1e-4f);
        const glm::vec2 handleAt = handle.component<Widget>()->anchoredPosition;
        EXPECT_NEAR(handleAt.x, expected.x * 150.0f, 1e-2f);
        EXPECT_NEAR(handleAt.y, expected.y * 150.0f, 1e-2f);
    }

    UiTestScene ui;
    SceneObject pad, handle;
    Joystick* stick = nullptr;
    const glm::vec2 centre{200.0f, 200.0f}; // 300 reference pixels x 2/3
    const float radius = 100.0f;            // 150 reference pixels x 2/3
};

struct AxisCase
{
    const char* name;
    glm::vec2 at; // pad radii from the centre
    float deadZone;
    glm::vec2 expected; // horizontal, vertical
};

const float kDiagonal = std::sqrt(0.5f);
const AxisCase kAxisCases[] = {
    {"CentreIsStill", {0.0f, 0.0f}, 0.0f, {0.0f, 0.0f}},
    {"RightEdgeIsFullRight", {1.0f, 0.0f}, 0.0f, {1.0f, 0.0f}},
    {"HalfwayUp", {0.0f, 0.5f}, 0.0f, {0.0f, 0.5f}},
    {"BeyondTheRimStaysOnIt", {0.0f, -3.0f}, 0.0f, {0.0f, -1.0f}},
    {"CornerIsClampedToTheCircle", {1.0f, 1.0f}, 0.0f, {kDiagonal, kDiagonal}},
    {"InsideTheCircleIsNotClamped", {0.6f, -0.6f}, 0.0f, {0.6f, -0.6f}},
    {"DeadZoneDropsTheSmallAxis", {0.8f, 0.15f}, 0.2f, {0.8f, 0.0f}},
    {"DeadZoneKeepsAxesAboveIt", {0.5f, 0.25f}, 0.2f, {0.5f, 0.25f}},
};

class JoystickAxes : public testing::TestWithParam<AxisCase>
{
};

TEST_P(JoystickAxes, OffsetFromTheCentreInPadRadii)
{
    const AxisCase& c = GetParam();
    JoystickPad j(c.deadZone);
    j.dragTo(c.at);
    EXPECT_TRUE(j.stick->held());
    j.expectAxes(c.expected);
}

INSTANTIATE_TEST_SUITE_P(Joystick, JoystickAxes, testing::ValuesIn(kAxisCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Joystick, PressSteersAtOnceAndReleaseCentres)
{
    JoystickPad j;
    // Pressed on the handle child: the press reaches the pad behind it.
    j.ui.frame({UiTestScene::down(j.point({0.3f, 0.0f}), 2)});
    EXPECT_NEAR(j.stick->horizontal(), 0.3f, 1e-4f);
    j.ui.frame({UiTestScene::up(j.point({0.3f, 0.0f}), 2)});
    EXPECT_FALSE(j.stick->held());
    EXPECT_EQ(j.stick->direction(), glm::vec2(0.0f, 0.0f));
    EXPECT_EQ(j.handle.component<Widget>()->anchoredPosition, glm::vec2(0.0f, 0.0f));
}

TEST(Joystick, KeepsItsFingerAndIgnoresOthers)
{
    JoystickPad j;
    j.ui.frame({UiTestScene::down(j.point({0.5f, 0.0f}), 0)});
    // Another finger touching and moving elsewhere on the screen does not steer.
    j.ui.frame({UiTestScene::down({1000.0f, 500.0f}, 1), UiTestScene::move({1100.0f, 600.0f}, 1)});
    EXPECT_NEAR(j.stick->horizontal(), 0.5f, 1e-4f);
    // The stick's finger slid far off the pad: still steering, on the rim.
    j.ui.frame({UiTestScene::move({900.0f, 200.0f}, 0)});
    EXPECT_NEAR(j.stick->horizontal(), 1.0f, 1e-4f);
    EXPECT_NEAR(j.stick->vertical(), 0.0f, 1e-4f);
    // The other finger lifting changes nothing; the stick's own does.
    j.ui.frame({UiTestScene::up({1100.0f, 600.0f}, 1)});
    EXPECT_TRUE(j.stick->held());
    j.ui.frame({UiTestScene::up({900.0f, 200.0f}, 0)});
    EXPECT_FALSE(j.stick->held());
}

TEST(Joystick, HandleRangeWidensTheReach)
{
    JoystickPad j(0.0f, 2.0f);
    j.ui.frame({UiTestScene::down(j.point({1.0f, 0.0f}))});
    EXPECT_NEAR(j.stick->horizontal(), 0.5f, 1e-4f);
    EXPECT_NEAR(j.handle.component<Widget>()->anchoredPosition.x, 0.5f * 150.0f * 2.0f, 1e-2f);
}

TEST(Joystick, HiddenStickGivesNoInput)
{
    JoystickPad j;
    j.ui.frame({UiTestScene::down(j.point({0.0f, 0.7f}))});
    EXPECT_NEAR(j.stick->vertical(), 0.7f, 1e-4f);
    // The death sequence hides the stick while the thumb is still on it.
    j.pad.setActive(false);
    j.ui.frame();
    EXPECT_FALSE(j.stick->held());
    EXPECT_EQ(j.stick->direction(), glm::vec2(0.0f, 0.0f));
    // Shown again, the old finger moving does not grab it back.
    j.pad.setActive(true);
    j.ui.frame({UiTestScene::move(j.point({0.7f, 0.0f}))});
    EXPECT_FALSE(j.stick->held());
}
// A thumb at this angle (degrees from +x, anticlockwise) and length gives the snapped axes.
struct SnapCase
{
    const char* name;
    float degrees;
    float length;
    glm::vec2 expected;
};

const SnapCase kSnapCases[] = {
    {"NearlyRightIsRight", 14.0f, 1.0f, {1.0f, 0.0f}},
    {"NearlyUpIsUp", 112.0f, 0.8f, {0.0f, 0.8f}},
    {"JustBelowTheDiagonalEdgeIsDiagonal", 23.0f, 1.0f, {kDiagonal, kDiagonal}},
    {"DownLeftDiagonal", 215.0f, 0.5f, {-0.5f * kDiagonal, -0.5f * kDiagonal}},
    {"NearlyDownFromTheRightIsDown", 280.0f, 0.6f, {0.0f, -0.6f}},
    {"JustAboveRightAcrossZeroIsRight", 350.0f, 1.0f, {1.0f, 0.0f}},
    {"NearlyLeftIsLeft", 190.0f, 0.3f, {-0.3f, 0.0f}},
    // Inside the rules' dead zone the snapped push stays below it on both axes.
    {"SmallPushStaysSmall", 40.0f, 0.06f, {0.06f * kDiagonal, 0.06f * kDiagonal}},
};

glm::vec2 along(float degrees, float length)
{
    const float a = glm::radians(degrees);
    return glm::vec2(std::cos(a), std::sin(a)) * length;
}

class JoystickSnapping : public testing::TestWithParam<SnapCase>
{
};

TEST_P(JoystickSnapping, EightSectorsKeepTheLength)
{
    const SnapCase& c = GetParam();
    JoystickPad j;
    j.stick->sectors = 8;
    j.dragTo(along(c.degrees, c.length));
    // The handle shows the snapped direction, not the thumb's.
    j.expectAxes(c.expected);
    // A pure axis has exactly nothing on the other axis.
    if (c.expected.x == 0.0f)
    {
        EXPECT_EQ(j.stick->horizontal(), 0.0f);
    }
    if (c.expected.y == 0.0f)
    {
        EXPECT_EQ(j.stick->vertical(), 0.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Joystick, JoystickSnapping, testing::ValuesIn(kSnapCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Joystick, SnappedSectorHoldsAcrossItsEdgeUntilTheMarginIsPassed)
{
    JoystickPad j;
    j.stick->sectors = 8;
    j.dragTo(along(10.0f, 1.0f));
    EXPECT_EQ(j.stick->sector(), 0);
    // Just over the edge at 22.5 degrees: still right.
    j.ui.frame({UiTestScene::move(j.point(along(25.0f, 1.0f)))});
    EXPECT_EQ(j.stick->sector(), 0);
    EXPECT_EQ(j.stick->vertical(), 0.0f);
    // Past the margin: the diagonal.
    j.ui.frame({UiTestScene::move(j.point(along(28.0f, 1.0f)))});
    EXPECT_EQ(j.stick->sector(), 1);
    // Coming back just under the edge keeps the diagonal.
    j.ui.frame({UiTestScene::move(j.point(along(20.0f, 1.0f)))});
    EXPECT_EQ(j.stick->sector(), 1);
    // Letting go forgets the sector; the next press picks afresh.
    j.ui.frame({UiTestScene::up(j.point(along(20.0f, 1.0f)))});
    EXPECT_EQ(j.stick->sector(), -1);
    j.dragTo(along(20.0f, 1.0f));
    EXPECT_EQ(j.stick->sector(), 0);
}

TEST(Joystick, UnsnappedPointerReadsTheOffsetAsItIs)
{
    JoystickPad j;
    j.stick->sectors = 8;
    j.stick->setUnsnappedPointer(5);
    j.ui.frame({UiTestScene::down(j.centre, 5), UiTestScene::move(j.point({0.3f, 0.6f}), 5)});
    EXPECT_NEAR(j.stick->horizontal(), 0.3f, 1e-4f);
    EXPECT_NEAR(j.stick->vertical(), 0.6f, 1e-4f);
    EXPECT_EQ(j.stick->sector(), -1);
    j.ui.frame({UiTestScene::up(j.point({0.3f, 0.6f}), 5)});
    // Any other finger snaps.
    j.ui.frame({UiTestScene::down(j.centre, 0), UiTestScene::move(j.point({0.2f, 0.7f}), 0)});
    EXPECT_EQ(j.stick->horizontal(), 0.0f);
    EXPECT_NEAR(j.stick->vertical(), std::sqrt(0.53f), 1e-4f);
}
} // namespace
} // namespace deepshaft

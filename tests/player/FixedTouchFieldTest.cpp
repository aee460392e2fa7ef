// The touch-look field: which pointer it samples, what it reports per frame, and when it stops.
#include "player/FixedTouchField.h"

#include "platform/core/PointerInput.h"
#include "platform/ui/UiSystem.h"

#include "player/PlayerRunFixture.h"

#include <gtest/gtest.h>

namespace deepshaft::test
{
// Feeds presses, moves and lifts straight to the UI system and checks what the touch-look field
// makes of them. A press or lift changes the field's state at once, while the movement is worked
// out only when a frame runs, as the pointer's present position minus the last sampled one. Each
// test therefore sends its pointer changes first, runs a frame and then reads TouchDist.
class FixedTouchFieldTest : public PlayerRunFixture
{
  protected:
    FixedTouchField& field() { return h.get<FixedTouchField>("TouchField"); }
    void pointer(PointerPhase phase, int id, glm::vec2 at)
    {
        h.scene().system<UiSystem>().processPointers({{phase, id, at}});
    }
    glm::vec2 centre() { return h.scene().system<UiSystem>().screenCenterOf(h.find("TouchField")); }
};

TEST_F(FixedTouchFieldTest, PressedTouchReportsItsMovementOfEachFrame)
{
    const glm::vec2 at = centre();
    pointer(PointerPhase::Down, 0, at);
    EXPECT_TRUE(field().Pressed);
    EXPECT_EQ(field().PointerId, 0);
    // The press itself takes the first sample, so the next frame measures from the pressed point
    // and reports zero instead of a jump.
    EXPECT_EQ(field().PointerOld, at);
    h.frame();
    EXPECT_EQ(field().TouchDist, glm::vec2(0.0f));

    pointer(PointerPhase::Move, 0, at + glm::vec2(30.0f, -10.0f));
    h.frame();
    EXPECT_EQ(field().TouchDist, glm::vec2(30.0f, -10.0f));
    h.frame();
    EXPECT_EQ(field().TouchDist, glm::vec2(0.0f)) << "a still finger reports no movement";

    // Sliding off the field keeps the finger: it is sampled wherever it goes until lifted.
    pointer(PointerPhase::Move, 0, glm::vec2(10.0f, 10.0f));
    h.frame();
    EXPECT_EQ(field().TouchDist, glm::vec2(10.0f, 10.0f) - (at + glm::vec2(30.0f, -10.0f)));
}

TEST_F(FixedTouchFieldTest, LiftingStopsTheReportsAndKeepsThePointerState)
{
    const glm::vec2 at = centre();
    pointer(PointerPhase::Down, 0, at);
    h.frame();
    // Move and lift both arrive before the next frame, so the 50 pixels are never sampled.
    pointer(PointerPhase::Move, 0, at + glm::vec2(50.0f, 0.0f));
    pointer(PointerPhase::Up, 0, at + glm::vec2(50.0f, 0.0f));
    EXPECT_FALSE(field().Pressed);
    h.frame();
    EXPECT_EQ(field().TouchDist, glm::vec2(0.0f));
    EXPECT_EQ(field().PointerId, 0);
    EXPECT_EQ(field().PointerOld, at) << "the last sampled position stays";
}

TEST_F(FixedTouchFieldTest, MousePressSamplesTheMouseUntilReleased)
{
    const glm::vec2 at = centre();
    pointer(PointerPhase::Down, kMousePointerId, at);
    EXPECT_EQ(field().PointerId, kMousePointerId);
    h.frame();
    pointer(PointerPhase::Move, kMousePointerId, at + glm::vec2(-40.0f, 5.0f));
    h.frame();
    EXPECT_EQ(field().TouchDist, glm::vec2(-40.0f, 5.0f));
    pointer(PointerPhase::Up, kMousePointerId, at + glm::vec2(-40.0f, 5.0f));
    // The released mouse goes back by (40, -5); a field still sampling it would report that
    // distance in the next frame.
    pointer(PointerPhase::Move, kMousePointerId, at);
    h.frame();
    EXPECT_EQ(field().TouchDist, glm::vec2(0.0f)) << "a released mouse turns nothing";
}

TEST_F(FixedTouchFieldTest, TouchIdPastTheEndOfTheTouchListSamplesTheMouse)
{
    // The second finger (id 1) is the only one down, so index 1 is past the end of the touch list.
    const glm::vec2 at = centre();
    // The mouse is parked away from the press to show which source is sampled: the finger itself
    // would give a distance of zero.
    h.scene().input().mousePosition = {100.0f, 100.0f};
    pointer(PointerPhase::Down, 1, at);
    ASSERT_EQ(h.scene().input().touches.size(), 1u);
    h.frame();
    EXPECT_EQ(field().TouchDist, glm::vec2(100.0f, 100.0f) - at);
    EXPECT_EQ(field().PointerOld, glm::vec2(100.0f, 100.0f));
}

TEST_F(FixedTouchFieldTest, SecondFingerIsSampledWhileTheThumbHoldsTheStick)
{
    game().EnterGame(); // shows the joystick
    h.frame();
    // The stick's touch takes index 0 of the touch list, so the finger pressed later sits at index
    // 1 and its id finds its own entry.
    h.stick(0.5f, 0.0f);
    h.frame();
    ASSERT_EQ(h.scene().input().touches.size(), 1u) << "the thumb holds the stick";
    const glm::vec2 at = centre();
    pointer(PointerPhase::Down, 1, at);
    h.frame();
    pointer(PointerPhase::Move, 1, at + glm::vec2(7.0f, 0.0f));
    h.frame();
    EXPECT_EQ(field().TouchDist, glm::vec2(7.0f, 0.0f));
}
} // namespace deepshaft::test

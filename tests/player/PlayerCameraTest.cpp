// The follow camera: its offset turns with the camera angle, it looks just above the character, and a
// horizontal drag on the touch-look field turns it.
#include "platform/core/MathUtil.h"
#include "platform/core/PointerInput.h"
#include "platform/render/Camera.h"
#include "platform/render/SceneRenderState.h"
#include "platform/ui/UiSystem.h"

#include "player/FixedTouchField.h"
#include "player/PlayerRunFixture.h"

#include <gtest/gtest.h>

namespace deepshaft::test
{
namespace
{
void expectNear(glm::vec3 actual, glm::vec3 expected, float tolerance)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}
} // namespace

class PlayerCameraTest : public PlayerRunFixture
{
  protected:
    Transform& cameraTransform() { return h.scene().system<SceneRenderState>().mainCamera()->object().transform(); }
    // Routes a pointer change through the user interface, as the next frame's input would.
    void pointer(PointerPhase phase, int id, glm::vec2 at)
    {
        h.scene().system<UiSystem>().processPointers({{phase, id, at}});
    }
    glm::vec2 touchFieldCentre() { return h.scene().system<UiSystem>().screenCenterOf(h.find("TouchField")); }
};

TEST_F(PlayerCameraTest, OffsetTurnsAboutTheCharacterAndTheCameraLooksJustAboveIt)
{
    // The marker sits at world (0, 10, -20); the placement also runs in the menus.
    const struct
    {
        float angle;
        glm::vec3 offset;
    } cases[] = {{0.0f, {0, 10, -20}}, {90.0f, {-20, 10, 0}}, {180.0f, {0, 10, 20}}, {-90.0f, {20, 10, 0}}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.angle);
        player().CameraAngle = c.angle;
        h.frame();
        const glm::vec3 character = playerObject().transform().worldPosition();
        expectNear(cameraTransform().worldPosition() - character, c.offset, 1e-3f);
        const glm::vec3 towardLookPoint =
            glm::normalize(character + glm::vec3(0, 2, 0) - cameraTransform().worldPosition());
        expectNear(cameraTransform().forward(), towardLookPoint, 1e-4f);
        EXPECT_GT(cameraTransform().up().y, 0.0f) << "the camera stays upright";
    }
}

TEST_F(PlayerCameraTest, MarkerMovesPassStraightIntoThePlacement)
{
    // A shake moves the marker; the camera follows it in the same frame.
    h.find("CameraMarker").transform().setLocalPosition({1.0f, 12.0f, -20.0f});
    h.frame();
    expectNear(cameraTransform().worldPosition() - playerObject().transform().worldPosition(), {1, 12, -20}, 1e-3f);
}

TEST_F(PlayerCameraTest, DragOfAHundredPixelsTurnsFiftyFiveDegreesAndLiftingStops)
{
    const glm::vec2 at = touchFieldCentre();
    ASSERT_EQ(h.scene().system<UiSystem>().hitTest(at), h.find("TouchField"))
        << "the press must land on the touch-look field";
    pointer(PointerPhase::Down, 0, at);
    h.frame();
    EXPECT_FLOAT_EQ(player().CameraAngle, 0.0f) << "no movement yet";
    pointer(PointerPhase::Move, 0, at + glm::vec2(100.0f, 30.0f));
    h.frame();
    EXPECT_NEAR(player().CameraAngle, 55.0f, 1e-4f) << "only the horizontal drag turns";
    pointer(PointerPhase::Up, 0, at + glm::vec2(100.0f, 30.0f));
    h.frame();
    h.frame();
    EXPECT_NEAR(player().CameraAngle, 55.0f, 1e-4f);
    expectNear(cameraTransform().worldPosition() - playerObject().transform().worldPosition(),
               angleAxisDegrees(55.0f, {0, 1, 0}) * glm::vec3(0, 10, -20), 1e-3f);
}

TEST_F(PlayerCameraTest, FrozenAngleSpeedIgnoresDrags)
{
    // The death checks freeze the camera this way.
    player().CameraAngleSpeed = 0.0f;
    const glm::vec2 at = touchFieldCentre();
    pointer(PointerPhase::Down, 0, at);
    h.frame();
    pointer(PointerPhase::Move, 0, at + glm::vec2(300.0f, 0.0f));
    h.frame();
    EXPECT_FLOAT_EQ(player().CameraAngle, 0.0f);
}
} // namespace deepshaft::test

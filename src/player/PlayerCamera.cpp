// The follow camera, placed after every frame step: the touch-look drag turns its offset about the
// character, and it always looks at a point just above the character.
#include "platform/core/MathUtil.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/SceneRenderState.h"

#include "player/PlayerController.h"

namespace deepshaft
{
namespace
{
constexpr glm::vec3 kWorldUp{0.0f, 1.0f, 0.0f};
constexpr glm::vec3 kLookAbove{0.0f, 2.0f, 0.0f}; // the camera aims this far above the character's feet
} // namespace

void PlayerController::placeCamera()
{
    // 1. One pixel of horizontal drag turns the view by CameraAngleSpeed degrees, whatever the frame rate.
    CameraAngle += input.look().x * CameraAngleSpeed;

    Camera* camera = scene().system<SceneRenderState>().mainCamera();
    if (camera == nullptr || !fixedCameraPosition.alive())
        return;

    // 2. The marker's world position is the offset from the character, turned by the camera angle; a shake
    // on the marker therefore passes straight into the view.
    const glm::vec3 character = position();
    const glm::vec3 offset = angleAxisDegrees(CameraAngle, kWorldUp) * fixedCameraPosition.transform().worldPosition();
    const glm::vec3 eye = character + offset;

    // 3. Look at the point above the character, level with the world.
    const glm::vec3 target = character + kLookAbove;
    camera->object().transform().setWorldPose(eye, lookRotation(target - eye, kWorldUp));
}
} // namespace deepshaft

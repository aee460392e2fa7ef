/*
 * Turns the object's transform and the drawn offsets into the matrices of the picture. view() and
 * sees() both go through drawnPosition() and drawnRotation(), so a tilt or shift changes the
 * visibility test along with the image, while the object's own transform stays untouched.
 */
#include "platform/render/Camera.h"

#include "platform/core/ComponentSchema.h"
#include "platform/core/Scene.h"
#include "platform/render/CameraMath.h"
#include "platform/render/Frustum.h"
#include "platform/render/SceneRenderState.h"

namespace deepshaft
{
void Camera::describe(ComponentSchema<Camera>& schema)
{
    schema.field("fieldOfView", &Camera::fieldOfView)
        .field("portraitFieldOfView", &Camera::portraitFieldOfView)
        .field("nearPlane", &Camera::nearPlane)
        .field("farPlane", &Camera::farPlane)
        .field("background", &Camera::background);
}

void Camera::onAttach()
{
    scene().system<SceneRenderState>().addCamera(this);
}

void Camera::onDetach()
{
    scene().system<SceneRenderState>().removeCamera(this);
}

glm::quat Camera::drawnRotation() const
{
    const glm::quat own = object().transform().worldRotation();
    if (drawnTilt == 0.0f)
        return own;
    // About the camera's own right axis: a positive turn brings its forward axis down.
    return glm::angleAxis(glm::radians(drawnTilt), own * glm::vec3(1.0f, 0.0f, 0.0f)) * own;
}

glm::vec3 Camera::drawnPosition() const
{
    const Transform& t = object().transform();
    const glm::quat own = t.worldRotation();
    // Without a tilt the pivot would be added and subtracted along the same axis, so drawnPivot
    // has no effect here.
    if (drawnTilt == 0.0f)
        return t.worldPosition() + own * glm::vec3(0.0f, 0.0f, drawnAhead) + drawnShift;
    // Swung about the pivot, the eye keeps its distance from it and still faces it.
    const glm::quat drawn = drawnRotation();
    const glm::vec3 pivot = t.worldPosition() + own * glm::vec3(0.0f, 0.0f, drawnPivot);
    // Stepping back from the pivot along the tilted axis gives the swung eye. At the origin with
    // no rotation, pivot 10 and tilt 90, forward becomes (0, -1, 0) and the eye (0, 10, 10),
    // straight above the pivot.
    const glm::vec3 eye = pivot - drawn * glm::vec3(0.0f, 0.0f, drawnPivot);
    return eye + drawn * glm::vec3(0.0f, 0.0f, drawnAhead) + drawnShift;
}

glm::mat4 Camera::view() const
{
    return cameraViewMatrix(drawnPosition(), drawnRotation());
}

float Camera::fieldOfViewAt(float aspect) const
{
    // A square screen, aspect exactly 1, still uses fieldOfView.
    return aspect < 1.0f && portraitFieldOfView > 0.0f ? portraitFieldOfView : fieldOfView;
}

glm::mat4 Camera::projection(float aspect) const
{
    return cameraProjection({fieldOfViewAt(aspect), nearPlane, farPlane}, aspect);
}

bool Camera::sees(glm::vec3 center, float radius, float aspect) const
{
    // The view applies first, then the projection, so the extracted planes are in world space like
    // the sphere.
    return Frustum::fromViewProjection(projection(aspect) * view()).intersectsSphere(center, radius);
}
} // namespace deepshaft

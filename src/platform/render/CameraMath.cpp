// Left-handed view and projection built on glm's LH functions.
#include "platform/render/CameraMath.h"

#include "platform/core/Assert.h"

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>

namespace deepshaft
{
glm::mat4 cameraViewMatrix(glm::vec3 position, const glm::quat& rotation)
{
    // The view matrix is the inverse of the camera's pose: undo the translation, then the rotation.
    const glm::mat4 inverseRotation = glm::mat4_cast(glm::conjugate(glm::normalize(rotation)));
    // The conjugate equals the inverse only for a unit quaternion, hence the normalize above.
    return inverseRotation * glm::translate(glm::mat4(1.0f), -position);
}

glm::mat4 cameraLookAt(glm::vec3 eye, glm::vec3 target, glm::vec3 up)
{
    return glm::lookAtLH(eye, target, up);
}

glm::mat4 cameraProjection(const PerspectiveSettings& settings, float aspect)
{
    DS_ASSERT(aspect > 0.0f, "aspect must be positive");
    DS_ASSERT(settings.nearPlane > 0.0f && settings.farPlane > settings.nearPlane, "near must lie before far");
    // The negated test also catches NaN, which aspect <= 0 would let through.
    if (!(aspect > 0.0f))
        aspect = 1.0f;
    return glm::perspectiveLH_NO(glm::radians(settings.fovYDegrees), aspect, settings.nearPlane, settings.farPlane);
}

std::optional<ScreenPoint> worldToScreen(glm::vec3 world, const glm::mat4& viewProjection, glm::vec2 screenSize)
{
    const glm::vec4 clip = viewProjection * glm::vec4(world, 1.0f);
    // For a perspective matrix w is the distance along the view axis, so this must come before the
    // divide.
    if (clip.w <= 1e-6f)
        return std::nullopt;
    const glm::vec3 ndc = glm::vec3(clip) / clip.w;
    ScreenPoint point;
    // Pixel y runs down while ndc y runs up: on 800 x 600, ndc (0.5, 0.5) lands at (600, 150).
    // Points off the screen's edges still get a pixel.
    point.pixel = {(ndc.x * 0.5f + 0.5f) * screenSize.x, (0.5f - ndc.y * 0.5f) * screenSize.y};
    // A point between the camera and the near plane gets a negative depth.
    point.depth = ndc.z * 0.5f + 0.5f;
    return point;
}
} // namespace deepshaft

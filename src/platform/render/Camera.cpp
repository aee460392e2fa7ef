#include "platform/render/Camera.h"

#include "platform/core/Scene.h"
#include "platform/render/SceneRenderState.h"
#include "platform/scene/ComponentSchema.h"

#include <glm/gtc/matrix_transform.hpp>

namespace deepshaft
{
void Camera::describe(ComponentSchema<Camera>& schema)
{
    schema.field("fieldOfView", &Camera::fieldOfView)
        .field("nearPlane", &Camera::nearPlane)
        .field("farPlane", &Camera::farPlane)
        .field("background", &Camera::background);
}

void Camera::onAttach()
{
    scene().render().addCamera(this);
}

void Camera::onDetach()
{
    scene().render().removeCamera(this);
}

glm::mat4 Camera::view() const
{
    const Transform& t = object().transform();
    const glm::vec3 eye = t.worldPosition();
    return glm::lookAtLH(eye, eye + t.forward(), t.up());
}

glm::mat4 Camera::projection(float aspect) const
{
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect, nearPlane, farPlane);
}

bool Camera::sees(glm::vec3 center, float radius, float aspect) const
{
    // Test the sphere against the six planes of the view volume (Gribb-Hartmann extraction).
    const glm::mat4 m = projection(aspect) * view();
    const glm::vec4 row0(m[0][0], m[1][0], m[2][0], m[3][0]);
    const glm::vec4 row1(m[0][1], m[1][1], m[2][1], m[3][1]);
    const glm::vec4 row2(m[0][2], m[1][2], m[2][2], m[3][2]);
    const glm::vec4 row3(m[0][3], m[1][3], m[2][3], m[3][3]);
    const glm::vec4 planes[6] = {row3 + row0, row3 - row0, row3 + row1, row3 - row1, row3 + row2, row3 - row2};
    for (const glm::vec4& p : planes)
    {
        const float length = glm::length(glm::vec3(p));
        if ((glm::dot(glm::vec3(p), center) + p.w) / length < -radius)
            return false;
    }
    return true;
}
} // namespace deepshaft

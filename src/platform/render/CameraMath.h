// Left-handed camera maths: a camera looking along +z with y up has +x on the right of the screen.
// View and projection matrices, and mapping world points to screen pixels (origin top-left).
#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <optional>

namespace deepshaft
{
struct PerspectiveSettings
{
    float fovYDegrees = 60.0f; // vertical field of view
    float nearPlane = 0.3f;    // world units
    float farPlane = 1000.0f;  // world units
};

// View matrix of a camera at `position` whose own +z (forward), +y (up) and +x (right) follow `rotation`.
glm::mat4 cameraViewMatrix(glm::vec3 position, const glm::quat& rotation);
// View matrix of a camera at `eye` looking at `target`.
glm::mat4 cameraLookAt(glm::vec3 eye, glm::vec3 target, glm::vec3 up = {0.0f, 1.0f, 0.0f});
// Perspective projection for a drawable of the given aspect (width / height), depth mapped to -1..1.
glm::mat4 cameraProjection(const PerspectiveSettings& settings, float aspect);

struct ScreenPoint
{
    glm::vec2 pixel{0.0f}; // origin top-left, x right, y down
    float depth = 0.0f;    // 0 at the near plane, 1 at the far plane
};

// Where a world point lands on a width x height screen; none when it lies behind the camera.
std::optional<ScreenPoint> worldToScreen(glm::vec3 world, const glm::mat4& viewProjection, glm::vec2 screenSize);
} // namespace deepshaft

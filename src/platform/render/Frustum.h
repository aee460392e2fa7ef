// The six planes of a camera's view volume, for deciding whether an object can be on screen.
// Works the same with or without a display, so "visible to the camera" is known in headless runs.
#pragma once
#include <glm/glm.hpp>

#include <array>

namespace deepshaft
{
class Frustum
{
  public:
    // Planes of the volume that `viewProjection` maps into the -1..1 cube.
    static Frustum fromViewProjection(const glm::mat4& viewProjection);

    // True when any part of the sphere may lie inside (a conservative test: never false for a visible sphere).
    bool intersectsSphere(glm::vec3 centre, float radius) const;
    // True when any part of the axis-aligned box may lie inside.
    bool intersectsBox(glm::vec3 min, glm::vec3 max) const;

  private:
    // Each plane as (normal, d) with the inside where dot(normal, p) + d >= 0; normals are unit.
    std::array<glm::vec4, 6> planes_{};
};

// World-space bounding sphere radius of a unit primitive placed by `model` (largest axis scale).
float scaledBoundingRadius(const glm::mat4& model, float localRadius);
} // namespace deepshaft

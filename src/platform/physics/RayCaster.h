// Ray casts against the layers of the physics world.
// Internal to platform/physics: the physics engine's types are only declared here, never included.
#pragma once
#include "platform/physics/PhysicsTypes.h"

#include <optional>

class btCollisionWorld;

namespace deepshaft
{
// Finds the nearest body along a ray on the requested layers. A body that contains the ray's origin
// is not hit (the ray starts inside it and leaves it); triggers are hit unless hitTriggers is false.
// An infinite maxDistance reaches kUnlimitedRayLength.
class RayCaster
{
  public:
    static constexpr float kUnlimitedRayLength = 1.0e5f; // units

    explicit RayCaster(const btCollisionWorld& world) : world_(world) {}

    std::optional<RayHit> cast(glm::vec3 origin, glm::vec3 direction, float maxDistance, std::uint32_t layerMask,
                               bool hitTriggers) const;

  private:
    std::optional<RayHit> castSegment(glm::vec3 origin, glm::vec3 direction, float start, float end,
                                      std::uint32_t layerMask, bool hitTriggers) const;

    const btCollisionWorld& world_;
};
} // namespace deepshaft

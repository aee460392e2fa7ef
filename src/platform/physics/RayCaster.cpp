// Layered nearest-hit ray casts on the physics engine's ray test.
#include "platform/physics/RayCaster.h"

#include "platform/core/Assert.h"
#include "platform/physics/BulletMath.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <btBulletCollisionCommon.h>
#include <cmath>

namespace deepshaft
{
namespace
{
using bullet::isFinite;
using bullet::toBt;
using bullet::toGlm;
constexpr float kPreciseRayLength = 1.0e3f; // units; longer rays are cast again around their hit
constexpr float kRefineMargin = 1.0f;       // units on each side of a long ray's first hit estimate

// Nearest hit on the layers of the mask, skipping triggers when asked. The engine's convex ray test
// never reports a body that contains the ray's start.
struct LayerRayCallback : btCollisionWorld::ClosestRayResultCallback
{
    LayerRayCallback(const btVector3& from, const btVector3& to, std::uint32_t layerMask, bool hitTriggers)
        : ClosestRayResultCallback(from, to), hitTriggers_(hitTriggers)
    {
        m_collisionFilterGroup = -1;
        m_collisionFilterMask = static_cast<int>(layerMask);
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override
    {
        return ClosestRayResultCallback::needsCollision(proxy) &&
               (hitTriggers_ || static_cast<const btCollisionObject*>(proxy->m_clientObject)->hasContactResponse());
    }
    bool hitTriggers_;
};
} // namespace

std::optional<RayHit> RayCaster::cast(glm::vec3 origin, glm::vec3 direction, float maxDistance, std::uint32_t layerMask,
                                      bool hitTriggers) const
{
    DS_ASSERT(isFinite(origin) && isFinite(direction), "ray origin and direction must be finite");
    DS_ASSERT(glm::length(direction) > 0.0f, "ray direction must not be zero");
    DS_ASSERT(!std::isnan(maxDistance) && maxDistance >= 0.0f, "ray length must be 0 or more");
    if (!isFinite(origin) || !isFinite(direction) || !(glm::length(direction) > 0.0f) || !(maxDistance > 0.0f) ||
        layerMask == 0)
        return std::nullopt;

    const glm::vec3 unit = glm::normalize(direction);
    const float length = std::min(maxDistance, kUnlimitedRayLength);
    std::optional<RayHit> hit = castSegment(origin, unit, 0.0f, length, layerMask, hitTriggers);

    // The engine finds the hit as a fraction of the ray, so a long ray places it coarsely: cast a short
    // ray around the estimate to get the point to the precision of a short one.
    if (hit && length > kPreciseRayLength)
    {
        const float start = std::max(hit->distance - kRefineMargin, 0.0f);
        const float end = std::min(hit->distance + kRefineMargin, length);
        if (std::optional<RayHit> precise = castSegment(origin, unit, start, end, layerMask, hitTriggers))
            hit = precise;
    }
    return hit;
}

std::optional<RayHit> RayCaster::castSegment(glm::vec3 origin, glm::vec3 direction, float start, float end,
                                             std::uint32_t layerMask, bool hitTriggers) const
{
    const btVector3 from = toBt(origin + direction * start);
    const btVector3 to = toBt(origin + direction * end);
    LayerRayCallback callback(from, to, layerMask, hitTriggers);
    world_.rayTest(from, to, callback);
    if (!callback.hasHit())
        return std::nullopt;

    RayHit hit;
    hit.body = static_cast<BodyId>(callback.m_collisionObject->getUserIndex());
    hit.distance = start + callback.m_closestHitFraction * (end - start);
    hit.point = origin + direction * hit.distance;
    hit.normal = glm::normalize(toGlm(callback.m_hitNormalWorld));
    return hit;
}
} // namespace deepshaft

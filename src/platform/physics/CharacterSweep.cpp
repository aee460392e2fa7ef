// Sweep-and-slide character mover on the physics engine's convex sweeps.
#include "platform/physics/CharacterSweep.h"

#include "platform/physics/BulletMath.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <btBulletCollisionCommon.h>
#include <cmath>

namespace deepshaft
{
namespace
{
using bullet::toBt;
using bullet::toGlm;
constexpr int kMaxSlides = 4;             // legs per slide before the rest of the move is dropped
constexpr int kMaxPushOuts = 4;           // depenetration passes per move
constexpr float kMinLeg = 1e-5f;          // units; shorter legs are not swept
constexpr float kMinApproach = 0.25f;     // bounds the back-off along grazing moves to 4 skins
constexpr float kPenetrationSlop = 1e-4f; // units; overlaps shallower than this are left alone
constexpr float kEdgeMinNormalY = 0.4f;   // a rim carries the capsule while touching it no lower than this
constexpr float kEdgeInset = 0.02f;       // units; how far past a rim the face behind it is looked for
constexpr float kEdgeProbe = 0.05f;       // units above and below the rim searched for that face
constexpr float kSameFace = 0.99f;        // contact and face normals this close (about 8 degrees) mean a face

bool blocksCharacter(const btCollisionObject* object, const btCollisionObject* self)
{
    return object != self && object->hasContactResponse();
}

// One of the engine's result callbacks that skips the capsule itself and every trigger.
template <class Base> struct SolidOnly : Base
{
    template <class... BaseArgs>
    explicit SolidOnly(const btCollisionObject* self, const BaseArgs&... args) : Base(args...), self_(self)
    {
        this->m_collisionFilterGroup = -1;
        this->m_collisionFilterMask = -1;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override
    {
        return Base::needsCollision(proxy) &&
               blocksCharacter(static_cast<const btCollisionObject*>(proxy->m_clientObject), self_);
    }
    const btCollisionObject* self_;
};

// Nearest solid body along a sweep.
using SolidSweepCallback = SolidOnly<btCollisionWorld::ClosestConvexResultCallback>;
// Nearest solid face along a short ray.
using SolidRayCallback = SolidOnly<btCollisionWorld::ClosestRayResultCallback>;

// Deepest overlap of the capsule with a solid body, as the push that resolves it.
struct PenetrationCallback : SolidOnly<btCollisionWorld::ContactResultCallback>
{
    explicit PenetrationCallback(const btCollisionObject* self) : SolidOnly(self) {}
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper*, int, int) override
    {
        const float depth = -cp.getDistance();
        if (depth <= deepest)
            return 0.0f;
        // The normal points from the second body toward the first one.
        const glm::vec3 normal = toGlm(cp.m_normalWorldOnB);
        deepest = depth;
        push = (a->getCollisionObject() == self_ ? normal : -normal) * depth;
        return 0.0f;
    }
    float deepest = kPenetrationSlop;
    glm::vec3 push{0.0f};
};

glm::vec3 horizontalPart(glm::vec3 v)
{
    return {v.x, 0.0f, v.z};
}
} // namespace

CharacterSweep::CharacterSweep(btCollisionWorld& world, btCollisionObject& capsule) : world_(world), capsule_(capsule)
{
}

MoveResult CharacterSweep::move(glm::vec3 displacement, float stepOffset, bool wasGrounded)
{
    // 1. Leave any body that moved into the capsule since the last move.
    glm::vec3 centre = pushOut(toGlm(capsule_.getWorldTransform().getOrigin()));
    bool onGround = false;

    // 2. Horizontal part, with a step onto low ledges when plain sliding is blocked.
    const glm::vec3 horizontal = horizontalPart(displacement);
    if (glm::length(horizontal) > kMinLeg)
    {
        const Slide plain = slide(centre, horizontal, true);
        glm::vec3 end = plain.end;
        if (plain.blocked && wasGrounded && stepOffset > 0.0f)
        {
            const Slide stepped = stepOver(centre, horizontal, stepOffset);
            const glm::vec3 along = glm::normalize(horizontal);
            if (glm::dot(stepped.end - centre, along) > glm::dot(plain.end - centre, along) + kMinLeg)
            {
                end = stepped.end;
                onGround = stepped.onGround;
            }
        }
        centre = end;
    }

    // 3. Vertical part.
    if (std::abs(displacement.y) > kMinLeg)
    {
        const Slide vertical = slide(centre, {0.0f, displacement.y, 0.0f}, false);
        centre = vertical.end;
        onGround = vertical.onGround;
    }

    // 4. Ground under the capsule decides when the move itself did not touch it.
    if (!onGround && displacement.y <= 0.0f)
        onGround = groundBelow(centre);

    place(centre);
    return {centre, onGround};
}

CharacterSweep::SweepHit CharacterSweep::sweep(glm::vec3 from, glm::vec3 to) const
{
    SweepHit result;
    const btConvexShape* shape = static_cast<const btConvexShape*>(capsule_.getCollisionShape());
    btTransform start(capsule_.getWorldTransform().getBasis(), toBt(from));
    btTransform end(capsule_.getWorldTransform().getBasis(), toBt(to));
    SolidSweepCallback callback(&capsule_, start.getOrigin(), end.getOrigin());
    world_.convexSweepTest(shape, start, end, callback);
    if (!callback.hasHit())
        return result;
    result.hit = true;
    result.fraction = callback.m_closestHitFraction;
    result.normal = glm::normalize(toGlm(callback.m_hitNormalWorld));
    result.point = toGlm(callback.m_hitPointWorld);
    return result;
}

CharacterSweep::Slide CharacterSweep::slide(glm::vec3 from, glm::vec3 displacement, bool horizontal) const
{
    Slide result;
    glm::vec3 position = from;
    glm::vec3 remaining = displacement;
    for (int leg = 0; leg < kMaxSlides; ++leg)
    {
        const float length = glm::length(remaining);
        if (length <= kMinLeg)
            break;

        // Sweep a little past the end of the leg, so a surface just beyond it still keeps the skin.
        const glm::vec3 direction = remaining / length;
        const float reach = length + kCharacterSkin / kMinApproach;
        const SweepHit hit = sweep(position, position + direction * reach);
        const float approach = std::max(-glm::dot(direction, hit.normal), kMinApproach);
        const float stop = hit.fraction * reach - kCharacterSkin / approach;
        if (!hit.hit || stop >= length + kMinLeg)
        {
            position += remaining;
            break;
        }

        // Stop a skin short of the surface, measured along its normal.
        const float advance = std::clamp(stop, 0.0f, length);
        position += direction * advance;
        remaining -= direction * advance;

        glm::vec3 plane = hit.normal;
        if (!horizontal && displacement.y < 0.0f && isFooting(hit))
        {
            // Landed: the rest of a downward move is absorbed by the ground, not slid along it.
            result.onGround = true;
            result.groundY = hit.point.y;
            break;
        }
        if (horizontal && !isSlope(hit))
        {
            // Walls and steep faces block only the horizontal motion, so the character never climbs them.
            result.blocked = true;
            const glm::vec3 flat = horizontalPart(hit.normal);
            if (glm::length(flat) > kMinLeg)
                plane = glm::normalize(flat);
        }

        // Keep only the part of the rest of the move that runs along the surface.
        const float into = glm::dot(remaining, plane);
        if (into < 0.0f)
            remaining -= plane * into;
    }
    result.end = position;
    return result;
}

CharacterSweep::Slide CharacterSweep::stepOver(glm::vec3 from, glm::vec3 horizontal, float stepOffset) const
{
    // Up by the step offset (less under a low ceiling), across, then back down onto the ledge.
    const Slide up = slide(from, {0.0f, stepOffset, 0.0f}, false);
    const float lifted = up.end.y - from.y;
    const Slide across = slide(up.end, horizontal, true);
    Slide down = slide(across.end, {0.0f, -lifted, 0.0f}, false);

    // Taken only onto footing no higher than the step offset above the feet; the rounded bottom
    // could otherwise hang on the rim of a higher ledge.
    const float feet = from.y - bottomBelowCentre();
    if (!down.onGround || down.groundY - feet > stepOffset + kCharacterSkin)
        down.end = from;
    return down;
}

glm::vec3 CharacterSweep::pushOut(glm::vec3 centre)
{
    for (int pass = 0; pass < kMaxPushOuts; ++pass)
    {
        place(centre);
        PenetrationCallback callback(&capsule_);
        world_.contactTest(&capsule_, callback);
        if (callback.deepest <= kPenetrationSlop)
            break;
        const glm::vec3 direction = glm::normalize(callback.push);
        centre += callback.push + direction * kCharacterSkin;
    }
    return centre;
}

bool CharacterSweep::isFooting(const SweepHit& hit) const
{
    if (!hit.hit)
        return false;
    if (hit.normal.y > kWalkableNormalY)
        return true;
    if (hit.normal.y < kEdgeMinNormalY)
        return false;
    // Touching a rim with the rounded bottom: stand on it if the face just past the rim is ground.
    const std::optional<glm::vec3> face = faceNormalPast(hit);
    return face && face->y > kWalkableNormalY;
}

bool CharacterSweep::isSlope(const SweepHit& hit) const
{
    // Walkable only where the capsule meets a face of that slant, not the rim of a ledge.
    if (!hit.hit || hit.normal.y <= kWalkableNormalY)
        return false;
    const std::optional<glm::vec3> face = faceNormalPast(hit);
    return face && glm::dot(*face, hit.normal) > kSameFace;
}

std::optional<glm::vec3> CharacterSweep::faceNormalPast(const SweepHit& hit) const
{
    // A short ray down through the contact point, moved a little away from the capsule.
    const glm::vec3 flat = horizontalPart(hit.normal);
    const glm::vec3 outward = glm::length(flat) > kMinLeg ? -glm::normalize(flat) : glm::vec3(0.0f);
    const glm::vec3 above = hit.point + outward * kEdgeInset + glm::vec3(0.0f, kEdgeProbe, 0.0f);
    const glm::vec3 below = above - glm::vec3(0.0f, 2.0f * kEdgeProbe, 0.0f);
    SolidRayCallback callback(&capsule_, toBt(above), toBt(below));
    world_.rayTest(toBt(above), toBt(below), callback);
    if (!callback.hasHit())
        return std::nullopt;
    return glm::normalize(toGlm(callback.m_hitNormalWorld));
}

bool CharacterSweep::groundBelow(glm::vec3 centre) const
{
    return isFooting(sweep(centre, centre - glm::vec3(0.0f, kGroundProbeDistance, 0.0f)));
}

float CharacterSweep::bottomBelowCentre() const
{
    btVector3 low, high;
    capsule_.getCollisionShape()->getAabb(btTransform(capsule_.getWorldTransform().getBasis()), low, high);
    return -low.y();
}

void CharacterSweep::place(glm::vec3 centre)
{
    capsule_.getWorldTransform().setOrigin(toBt(centre));
    world_.updateSingleAabb(&capsule_);
}
} // namespace deepshaft

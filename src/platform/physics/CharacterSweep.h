// Sweep-and-slide movement of one character capsule through the solid bodies of the world.
// Internal to platform/physics: the physics engine's types are only declared here, never included.
#pragma once
#include "platform/physics/PhysicsTypes.h"

#include <optional>

class btCollisionWorld;
class btCollisionObject;

namespace deepshaft
{
// Moves a capsule by a displacement without ever passing through a solid body, however long the
// displacement: every leg of the move is a continuous sweep of the whole shape.
//
// A move runs in this order:
// 1. Push the capsule out of any solid body it was left inside (a platform that rose into it).
// 2. The horizontal part: slide along walls and up walkable slopes; a grounded character blocked
//    by a ledge no higher than the step offset is lifted onto it. The rim of a ledge blocks like a
//    wall even where the rounded bottom meets it at a walkable angle, so the step offset alone
//    decides which ledges are climbed.
// 3. The vertical part: stop on ground, slide down steep faces, stop under ceilings.
// 4. Grounded: the vertical part ended on ground, or (when not moving up) ground lies within
//    kGroundProbeDistance below.
// Ground is a surface whose normal has y above kWalkableNormalY, or the edge of one: the capsule's
// rounded bottom resting on the rim of a platform or a ledge stands there, as long as it still sits
// on the rim rather than against its side.
// Triggers are passed through; every other body blocks.
class CharacterSweep
{
  public:
    CharacterSweep(btCollisionWorld& world, btCollisionObject& capsule);

    // Moves the capsule's shape centre; the capsule's world transform and bounds are updated.
    MoveResult move(glm::vec3 displacement, float stepOffset, bool wasGrounded);

  private:
    struct SweepHit
    {
        bool hit = false;
        float fraction = 1.0f;  // part of the leg travelled before touching
        glm::vec3 normal{0.0f}; // contact normal, facing the capsule
        glm::vec3 point{0.0f};  // contact point on the body that was hit
    };
    struct Slide
    {
        glm::vec3 end{0.0f};
        bool blocked = false;  // stopped by a wall or a face too steep to walk on
        bool onGround = false; // touched walkable ground while moving down
        float groundY = 0.0f;  // height of the point it stands on, when onGround
    };

    SweepHit sweep(glm::vec3 from, glm::vec3 to) const;
    Slide slide(glm::vec3 from, glm::vec3 displacement, bool horizontal) const;
    Slide stepOver(glm::vec3 from, glm::vec3 horizontal, float stepOffset) const;
    glm::vec3 pushOut(glm::vec3 centre);
    bool isFooting(const SweepHit& hit) const;
    bool isSlope(const SweepHit& hit) const;
    std::optional<glm::vec3> faceNormalPast(const SweepHit& hit) const;
    bool groundBelow(glm::vec3 centre) const;
    void place(glm::vec3 centre);
    float bottomBelowCentre() const;

    btCollisionWorld& world_;
    btCollisionObject& capsule_;
};
} // namespace deepshaft

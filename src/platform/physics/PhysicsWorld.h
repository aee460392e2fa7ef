// The game's physics world: colliders, rigid bodies, character capsules, ray casts and the
// trigger and collision contacts of each fixed step. The physics engine stays behind this class.
#pragma once
#include "platform/physics/PhysicsTypes.h"

#include <memory>
#include <optional>
#include <vector>

namespace deepshaft
{
// Rules of the world:
// - Layers: every layer collides with every other; a body's layer only matters to ray casts.
// - Which pairs interact:
//   - solid bodies (everything but triggers) collide when at least one of the two is a Dynamic or
//     Kinematic rigid body; static bodies and characters never collide with each other in the
//     simulation (characters meet the world only through moveCharacter, which is blocked by every
//     solid body and passes through triggers);
//   - a Trigger overlaps Character, Kinematic and Dynamic bodies; it sees neither Static bodies nor
//     other triggers.
// - Trigger events: a pair overlaps while the two shapes truly intersect. A character standing on a
//   surface rests kCharacterSkin above it, so a trigger that should catch a standing character must
//   reach above the surface.
// - Collision events: a pair touches while the shapes are closer than kContactReportDistance. One
//   event is given per Dynamic or Kinematic side of the pair (a rigid body against a static box gives
//   one, two rigid bodies give two); a character's side gets none.
// - Phases: Enter in the first step of an overlap or touch, Stay in each later step of it, Leave in
//   the first step without it. Each list is delivered in a fixed order: all Enter events, then all
//   Stay, then all Leave; within a phase sorted by (trigger, other) or (body, other), and ids grow
//   with creation order.
// - Disabled bodies take part in nothing: no contacts, rays or sweeps. Their overlaps and touches end
//   with a Leave in the next step, and enabling them again starts over with an Enter.
// - A removed body produces no further events, not even a Leave; its id is never given out again.
// - Ray casts hit triggers unless told not to, never hit a body that contains the ray's origin, and
//   accept an infinite maxDistance for "no length limit".
class PhysicsWorld
{
  public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Bodies
    BodyId addBody(const BodyDesc& desc);
    void removeBody(BodyId body);
    bool contains(BodyId body) const;
    BodyKind kind(BodyId body) const;
    std::uint64_t userData(BodyId body) const;

    // Teleports the body's origin; rebuilds the shape when the scale changed. Works on disabled bodies too.
    void setPose(BodyId body, glm::vec3 position, glm::quat rotation, glm::vec3 scale);
    glm::vec3 position(BodyId body) const;
    glm::quat rotation(BodyId body) const;

    void setEnabled(BodyId body, bool enabled);
    bool enabled(BodyId body) const;

    // Rigid bodies only. A kinematic body keeps its place (its speed drops to zero) and from then on
    // moves only by setPose; switching back makes it Dynamic with its own mass.
    void setKinematic(BodyId body, bool kinematic);
    void setVelocity(BodyId body, glm::vec3 velocity); // Dynamic bodies only, units per second
    glm::vec3 velocity(BodyId body) const;             // rigid bodies; zero for the other kinds
    void setGravity(glm::vec3 gravity);                // units per second squared; default (0, -9.81, 0)

    // Exactly one simulation step of dt seconds (no substeps), then the step's contacts are gathered.
    void step(float dt);
    const std::vector<TriggerEvent>& triggerEvents() const;     // of the last step
    const std::vector<CollisionEvent>& collisionEvents() const; // of the last step

    // Character mover: sweeps the capsule by the displacement, sliding along walls, standing on
    // ground (also on a platform's rim while its rounded bottom rests there), walking onto ledges up
    // to the step offset while grounded, leaving any body that moved into it since the last move, and
    // never passing through a solid body however long the move. setPose before a move carries the
    // character (with a ridden platform) without changing its grounded flag. A move that goes nowhere
    // gives the origin back exactly. A disabled character moves freely and is never grounded.
    MoveResult moveCharacter(BodyId character, glm::vec3 displacement);
    bool grounded(BodyId character) const;                           // the last move ended standing on ground
    void setCharacterStepOffset(BodyId character, float stepOffset); // units, default kDefaultStepOffset

    // Nearest hit within maxDistance along direction (any length, not zero) on a layer of layerMask.
    std::optional<RayHit> rayCast(glm::vec3 origin, glm::vec3 direction, float maxDistance, std::uint32_t layerMask,
                                  bool hitTriggers = true) const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
} // namespace deepshaft

// Small builders for physics tests: boxes, spheres and the character capsule in a real PhysicsWorld.
#pragma once
#include "platform/physics/PhysicsWorld.h"

namespace deepshaft::test
{
constexpr float kCapsuleRadius = 0.5f;
constexpr float kCapsuleHeight = 2.0f; // centre sits 1 unit above the feet

inline BodyId addBox(PhysicsWorld& world, BodyKind kind, glm::vec3 position, glm::vec3 size, int layer = 0)
{
    BodyDesc desc;
    desc.kind = kind;
    desc.shape.kind = ShapeKind::Box;
    desc.shape.size = size;
    desc.position = position;
    desc.layer = layer;
    desc.useGravity = false;
    return world.addBody(desc);
}

// A static box whose top face is at `topY`, centred on (x, z).
inline BodyId addFloor(PhysicsWorld& world, float topY, glm::vec3 size = {20.0f, 1.0f, 20.0f}, float x = 0.0f,
                       float z = 0.0f)
{
    return addBox(world, BodyKind::Static, {x, topY - size.y * 0.5f, z}, size);
}

inline BodyId addSphere(PhysicsWorld& world, BodyKind kind, glm::vec3 position, float radius, bool useGravity = true)
{
    BodyDesc desc;
    desc.kind = kind;
    desc.shape.kind = ShapeKind::Sphere;
    desc.shape.radius = radius;
    desc.position = position;
    desc.useGravity = useGravity;
    return world.addBody(desc);
}

// The player's capsule: origin at its centre.
inline BodyId addCharacter(PhysicsWorld& world, glm::vec3 centre, int layer = 0)
{
    BodyDesc desc;
    desc.kind = BodyKind::Character;
    desc.shape.kind = ShapeKind::Capsule;
    desc.shape.radius = kCapsuleRadius;
    desc.shape.height = kCapsuleHeight;
    desc.position = centre;
    desc.layer = layer;
    return world.addBody(desc);
}

inline int countTriggerEvents(const PhysicsWorld& world, ContactPhase phase)
{
    int count = 0;
    for (const TriggerEvent& e : world.triggerEvents())
        count += e.phase == phase ? 1 : 0;
    return count;
}
} // namespace deepshaft::test

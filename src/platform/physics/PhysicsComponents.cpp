// The physics components' scene data and their calls into the scene's physics system.
#include "platform/core/ComponentSchema.h"
#include "platform/core/Scene.h"
#include "platform/physics/CharacterMover.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/RigidBody.h"

namespace deepshaft
{
// The strings are the keys the fields go by in scene data. `body` is left out because it is an id
// handed out at attach.
void Collider::describe(ComponentSchema<Collider>& schema)
{
    schema.field("shape", &Collider::shape)
        .field("center", &Collider::center)
        .field("size", &Collider::size)
        .field("radius", &Collider::radius)
        .field("height", &Collider::height)
        .field("isTrigger", &Collider::isTrigger);
}

// addCollider copies the fields into a body description once, here. Later steps follow only the
// object's pose and enabled state, so a field such as `radius` changed afterwards does not reach
// the body.
void Collider::onAttach()
{
    scene().system<PhysicsSystem>().addCollider(*this);
}

void Collider::onDetach()
{
    // Passed by reference: the call also resets `body` to kNoBody, so a repeated detach does
    // nothing.
    scene().system<PhysicsSystem>().releaseBody(body);
}

void CharacterMover::describe(ComponentSchema<CharacterMover>& schema)
{
    schema.field("radius", &CharacterMover::radius)
        .field("height", &CharacterMover::height)
        .field("center", &CharacterMover::center)
        .field("stepOffset", &CharacterMover::stepOffset);
}

void CharacterMover::onAttach()
{
    scene().system<PhysicsSystem>().addCharacter(*this);
}

void CharacterMover::onDetach()
{
    scene().system<PhysicsSystem>().releaseBody(body);
}

void CharacterMover::move(glm::vec3 displacement)
{
    // The move happens at once, not in the next step. Without a body the result is false, which
    // clears grounded_.
    grounded_ = scene().system<PhysicsSystem>().moveCharacter(*this, displacement);
}

void RigidBody::describe(ComponentSchema<RigidBody>& schema)
{
    schema.field("mass", &RigidBody::mass)
        .field("useGravity", &RigidBody::useGravity)
        .field("isKinematic", &RigidBody::isKinematic);
}

void RigidBody::setKinematic(bool kinematic)
{
    // Stored as well as forwarded, because addCollider reads the flag when it makes the body; a
    // call made before then still counts.
    isKinematic = kinematic;
    scene().system<PhysicsSystem>().setKinematic(object(), kinematic);
}

glm::vec3 RigidBody::velocity() const
{
    return scene().system<PhysicsSystem>().velocity(object());
}

void RigidBody::setVelocity(glm::vec3 velocity)
{
    scene().system<PhysicsSystem>().setVelocity(object(), velocity);
}
} // namespace deepshaft

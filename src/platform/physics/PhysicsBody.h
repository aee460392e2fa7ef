// One body of the physics world: its shape, its engine object and its pose.
// Internal to platform/physics: the physics engine's types are only declared here, never included.
#pragma once
#include "platform/physics/PhysicsTypes.h"

#include <memory>

class btCollisionObject;
class btCollisionShape;
class btMotionState;
class btRigidBody;

namespace deepshaft
{
// Builds the engine object that fits the body's kind (a rigid body for Dynamic and Kinematic, a plain
// collision object otherwise) and converts between the body's origin and the shape's centre.
// Adding it to the world and taking it out is the world's business.
class PhysicsBody
{
  public:
    PhysicsBody(BodyId id, const BodyDesc& desc);
    ~PhysicsBody();
    PhysicsBody(const PhysicsBody&) = delete;
    PhysicsBody& operator=(const PhysicsBody&) = delete;

    // The body behind an engine object, or none for objects the world did not make.
    static PhysicsBody* of(const btCollisionObject* object);

    BodyId id() const { return id_; }
    const BodyDesc& desc() const { return desc_; }
    BodyKind kind() const { return desc_.kind; }
    btCollisionObject& object() { return *object_; }
    btRigidBody* rigid() { return rigid_; } // none unless Dynamic or Kinematic
    bool kinematic() const { return kinematic_; }

    // Teleports; rebuilds the shape when the scale changed (the world must drop the old pairs first).
    void setPose(glm::vec3 position, glm::quat rotation, glm::vec3 scale);
    glm::vec3 position() const;
    glm::quat rotation() const;
    glm::vec3 centre() const; // of the shape, in the world
    // Moves the origin and the shape together (a character after its move, by what its centre moved).
    void moveBy(glm::vec3 delta);

    // Rigid bodies only, while out of the world: freezes the body in place as kinematic, or gives it
    // back its mass as a dynamic body.
    void setKinematic(bool kinematic);
    void setVelocity(glm::vec3 velocity);
    glm::vec3 velocity() const;
    void setGravity(glm::vec3 gravity); // dynamic bodies that use gravity
    void wake();

    bool enabled = true;                   // in the world
    bool grounded = false;                 // character: the last move ended on ground
    float stepOffset = kDefaultStepOffset; // character: highest ledge walked onto, units

  private:
    glm::vec3 centreOffset() const;
    void applyTransform();
    void applyMass();

    BodyId id_;
    BodyDesc desc_; // position, rotation and scale hold the pose of every body but a simulated one
    bool kinematic_ = false;
    std::unique_ptr<btCollisionShape> shape_;
    std::unique_ptr<btMotionState> motion_;
    std::unique_ptr<btCollisionObject> object_;
    btRigidBody* rigid_ = nullptr; // object_, when it is a rigid body
};
} // namespace deepshaft

// Makes its object a body the physics world moves (dynamic) or one moved by the game that still
// pushes and reports contacts (kinematic). Its object's solid colliders form the body.
#pragma once
#include "platform/core/Component.h"

#include <glm/glm.hpp>

namespace deepshaft
{
template <class T> class ComponentSchema;

class RigidBody final : public Component
{
  public:
    static void describe(ComponentSchema<RigidBody>& schema);
    DS_COMPONENT_NAME(RigidBody)

    float mass = 1.0f; // kilograms
    bool useGravity = true;
    bool isKinematic = false;

    // Switches between dynamic and kinematic at once.
    void setKinematic(bool kinematic);
    glm::vec3 velocity() const;
    void setVelocity(glm::vec3 velocity);
};
} // namespace deepshaft

// A collision volume on a scene object: box, sphere, capsule or cylinder, solid or a trigger. It follows
// its object's pose (also when the object moves, is re-parented or deactivated; an inactive object or a
// switched-off collider takes part in nothing). On an object with a RigidBody the solid colliders move
// with the body.
#pragma once
#include "platform/core/Component.h"
#include "platform/physics/PhysicsTypes.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <string>

namespace deepshaft
{
template <class T> class ComponentSchema;

class Collider final : public Component
{
  public:
    static void describe(ComponentSchema<Collider>& schema);
    DS_COMPONENT_NAME(Collider)
    void onAttach() override;
    void onDetach() override;

    ShapeKind shape = ShapeKind::Box; // "box", "sphere", "capsule" or "cylinder" in scene data
    glm::vec3 center{0.0f};           // local offset, object units
    glm::vec3 size{1.0f};             // box: full extents; cylinder: diameter, height, diameter (object units)
    float radius = 0.5f;              // sphere and capsule
    float height = 2.0f;              // capsule, total along the object's y
    bool isTrigger = false;

    // Engine use: the physics world's body, 0 for none.
    std::uint32_t body = 0;
};
} // namespace deepshaft

// The capsule that carries the player's character: moves by a displacement with collisions (slides along
// walls, stands on platforms, climbs small steps) and reports whether the last move ended on the ground.
#pragma once
#include "platform/core/Component.h"

#include <glm/glm.hpp>

#include <cstdint>

namespace deepshaft
{
template <class T> class ComponentSchema;

class CharacterMover final : public Component
{
  public:
    static void describe(ComponentSchema<CharacterMover>& schema);
    DS_COMPONENT_NAME(CharacterMover)
    void onAttach() override;
    void onDetach() override;

    float radius = 0.5f;                // world units
    float height = 2.0f;                // world units, total
    glm::vec3 center{0.0f, 1.0f, 0.0f}; // capsule centre relative to the object's position
    float stepOffset = 0.3f;            // highest step climbed without a jump, world units

    // Moves the object by a world displacement with collisions.
    void move(glm::vec3 displacement);
    // Whether the last move ended standing on something.
    bool isGrounded() const { return grounded_; }

    // Engine use: the physics world's body.
    std::uint32_t body = 0;

  private:
    bool grounded_ = false;
};
} // namespace deepshaft

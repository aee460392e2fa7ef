// Trauma-based shake of the camera marker: exploding fireballs add stress, the marker wobbles by smooth
// noise scaled by the trauma raised to a power, and the trauma dies away at a steady rate.
#pragma once
#include "platform/core/Behaviour.h"

#include <glm/glm.hpp>

namespace deepshaft
{
template <class T> class ComponentSchema;

class ShakeableTransform final : public Behaviour
{
  public:
    static void describe(ComponentSchema<ShakeableTransform>& schema);
    DS_COMPONENT_NAME(ShakeableTransform)

    glm::vec3 maximumTranslationShake{1.0f, 1.0f, 1.0f}; // largest local offset per axis at full strength, units
    glm::vec3 maximumAngularShake{15.0f, 15.0f, 15.0f};  // largest local rotation per axis at full strength, degrees
    float frequency = 25.0f;                             // noise units per second of the game clock
    float traumaExponent = 1.0f;                         // power that turns trauma into strength
    float recoverySpeed = 1.0f;                          // trauma lost per second of game time
    float trauma = 0.0f;                                 // current trauma, 0..1
    float seed = 0.0f;                                   // offset of this object's noise channels, drawn at creation

    // Adds stress to the trauma, kept within 0..1 (a negative stress calms the shake).
    void InduceStress(float stress);

    // Draws the seed.
    void onCreate() override;
    // Writes this frame's offsets over the local pose, then lets the trauma decay.
    void onFrame() override;
};
} // namespace deepshaft

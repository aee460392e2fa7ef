// How far each part of a character's procedural pose has blended in, moved on by game time, and the offset it
// makes in the posed holder's space: a bob and a forward lean while running, a tuck while jumping, and a fall
// once the character has died.
#pragma once
#include <glm/glm.hpp>

namespace deepshaft
{
class PoseStyle;

struct PoseBlend
{
    static constexpr float kBlendSeconds = 0.15f; // game seconds a blend takes to come fully in or out
    static constexpr float kFallSeconds = 0.6f;   // game seconds of the death fall
    static constexpr float kStrideHz = 2.2f;      // running strides per second

    float run = 0.0f;   // running weight, 0 none to 1 full
    float jump = 0.0f;  // jumping (tuck) weight
    float fall = 0.0f;  // death fall, 0 standing to 1 lying
    float phase = 0.0f; // radians of the running stride

    // Moves on by `dt` game seconds toward the character's parameters. A death starts the fall; a fallen
    // character neither runs nor jumps.
    void advance(float dt, bool running, bool jumping, bool died);
    // The offset in the character holder's own space (feet at the origin, facing +z), moved the way the style
    // says (a default style moves every character alike).
    glm::mat4 matrix(const PoseStyle& style) const;
};
} // namespace deepshaft

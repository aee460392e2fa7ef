// A full-screen veil the interface lays over the 3D picture (a menu's translucent backdrop), folded into
// the 3D pass: a multiply and an add at the end of the scene's shaders cost nothing, where a blended quad
// over the whole window costs a pass over every pixel. Blending mixes linearly and the veil is an affine
// map of the colour, so veiling every fragment of the 3D pass gives the veiled picture.
#pragma once
#include "platform/render/RenderFrame.h"

#include <glm/glm.hpp>

#include <cstddef>
#include <vector>

namespace deepshaft
{
struct SceneTint
{
    glm::vec3 added{0.0f}; // colour after = colour before x kept + added
    float kept = 1.0f;

    glm::vec3 apply(glm::vec3 color) const { return color * kept + added; }
    bool none() const { return kept == 1.0f && added == glm::vec3(0.0f); }
};

// How many of the interface's first items are plain rectangles over the whole screen (nothing of the
// interface lies under them), and the tint that stands for them, in drawing order.
std::size_t foldFullScreenVeils(const std::vector<UiItem>& ui, glm::vec2 screenSize, SceneTint& tint);
} // namespace deepshaft

// Which instances take part in the key light's shadows. A pixel can only be darkened where some caster
// lies between it and the light inside the shadow map's box, so everything else is drawn without
// sampling the map (the same colours for far less work on a software rasteriser), and casters whose
// shadow falls on nothing on screen are left out of the map.
#pragma once
#include "platform/render/RenderFrame.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace deepshaft
{
// An axis-aligned box in the light's view: x and y across the map, z away from the light.
struct LightSpaceBox
{
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
};

// Bounds in the light's view of a unit primitive placed by `model`; `lightView` must be a rotation (it is
// a look-at from the origin), so the box holds every point of the primitive.
LightSpaceBox lightSpaceBounds(const glm::mat4& lightView, const glm::mat4& model, MeshKind kind);

struct ShadowRoles
{
    std::vector<std::uint8_t> casts;    // draw into the map
    std::vector<std::uint8_t> receives; // sample the map
};

// Roles of the instances with `bounds` (casters only where `canCast`) under a map covering `mapBox`.
// A pair counts when the two overlap across the map (within `margin`, the reach of the filter taps) and
// part of the caster is nearer the light than part of the receiver; an instance never pairs with itself
// (a convex primitive cannot shade its own lit side).
void assignShadowRoles(const std::vector<LightSpaceBox>& bounds, const std::vector<std::uint8_t>& canCast,
                       const LightSpaceBox& mapBox, float margin, ShadowRoles& roles);
} // namespace deepshaft

#include "platform/render/ShadowReach.h"

#include "platform/render/PrimitiveMeshes.h"

#include <cmath>

namespace deepshaft
{
namespace
{
bool overlaps(const LightSpaceBox& a, const LightSpaceBox& b)
{
    return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y && a.min.z <= b.max.z &&
           b.min.z <= a.max.z;
}
} // namespace

LightSpaceBox lightSpaceBounds(const glm::mat4& lightView, const glm::mat4& model, MeshKind kind)
{
    // The primitive's local box through both matrices: the centre moves, the half extents become the
    // absolute values of the combined linear part times the local half extents.
    const glm::mat4 toLight = lightView * model;
    const glm::vec3 centre{toLight[3]};
    const glm::vec3 half = primitiveHalfExtents(kind);
    glm::vec3 extent{0.0f};
    for (int axis = 0; axis < 3; ++axis)
        extent += glm::abs(glm::vec3(toLight[axis])) * half[axis];
    return {centre - extent, centre + extent};
}

void assignShadowRoles(const std::vector<LightSpaceBox>& bounds, const std::vector<std::uint8_t>& canCast,
                       const LightSpaceBox& mapBox, float margin, ShadowRoles& roles)
{
    const std::size_t count = bounds.size();
    roles.casts.assign(count, 0);
    roles.receives.assign(count, 0);

    // 1. Only what reaches into the map's box can cast (the rest is clipped) or be darkened (the shader
    //    lights everything outside it).
    std::vector<std::size_t> inBox;
    inBox.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        if (overlaps(bounds[i], mapBox))
            inBox.push_back(i);

    // 2. Every caster against every receiver inside it: a few dozen instances near the character.
    for (std::size_t c : inBox)
    {
        if (!canCast[c])
            continue;
        const LightSpaceBox& caster = bounds[c];
        for (std::size_t r : inBox)
        {
            const LightSpaceBox& receiver = bounds[r];
            if (r == c || caster.min.z >= receiver.max.z)
                continue;
            if (caster.min.x - margin > receiver.max.x || receiver.min.x - margin > caster.max.x ||
                caster.min.y - margin > receiver.max.y || receiver.min.y - margin > caster.max.y)
                continue;
            roles.casts[c] = 1;
            roles.receives[r] = 1;
        }
    }
}
} // namespace deepshaft

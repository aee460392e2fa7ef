// Plane extraction from the combined matrix (rows of the matrix added and subtracted).
#include "platform/render/Frustum.h"

#include <algorithm>
#include <cmath>

namespace deepshaft
{
Frustum Frustum::fromViewProjection(const glm::mat4& m)
{
    // glm is column-major: m[column][row]. Row r of the matrix is (m[0][r], m[1][r], m[2][r], m[3][r]).
    auto row = [&](int r) { return glm::vec4(m[0][r], m[1][r], m[2][r], m[3][r]); };
    const glm::vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    Frustum f;
    f.planes_ = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    for (glm::vec4& p : f.planes_)
    {
        const float length = glm::length(glm::vec3(p));
        if (length > 0.0f)
            p /= length;
    }
    return f;
}

bool Frustum::intersectsSphere(glm::vec3 centre, float radius) const
{
    for (const glm::vec4& p : planes_)
    {
        if (glm::dot(glm::vec3(p), centre) + p.w < -radius)
            return false;
    }
    return true;
}

bool Frustum::intersectsBox(glm::vec3 min, glm::vec3 max) const
{
    for (const glm::vec4& p : planes_)
    {
        // The box corner farthest along the plane normal decides.
        const glm::vec3 corner{p.x >= 0.0f ? max.x : min.x, p.y >= 0.0f ? max.y : min.y, p.z >= 0.0f ? max.z : min.z};
        if (glm::dot(glm::vec3(p), corner) + p.w < 0.0f)
            return false;
    }
    return true;
}

float scaledBoundingRadius(const glm::mat4& model, float localRadius)
{
    const float sx = glm::length(glm::vec3(model[0]));
    const float sy = glm::length(glm::vec3(model[1]));
    const float sz = glm::length(glm::vec3(model[2]));
    return localRadius * std::max({sx, sy, sz});
}
} // namespace deepshaft

// Conversions between the platform's glm vectors and Bullet's, shared by the files that talk to Bullet.
#pragma once

#include <glm/vec3.hpp>

#include <LinearMath/btVector3.h>
#include <cmath>

namespace deepshaft::bullet
{
inline btVector3 toBt(glm::vec3 v)
{
    return {v.x, v.y, v.z};
}

inline glm::vec3 toGlm(const btVector3& v)
{
    return {v.x(), v.y(), v.z()};
}

inline bool isFinite(glm::vec3 v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
} // namespace deepshaft::bullet

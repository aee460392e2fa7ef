/*
 * Builds and takes apart rotations, and steps values towards a target, with y as up and +z as the
 * direction of zero yaw. The Euler, yaw and deltaAngle() helpers work in degrees, rotateTowards()
 * in radians. Smoothing carries its state in a velocity that the caller keeps and passes back on
 * each step.
 */
#include "platform/core/MathUtil.h"

#include <algorithm>
#include <cmath>

namespace deepshaft
{
glm::quat angleAxisDegrees(float degrees, glm::vec3 axis)
{
    // The axis needs a length above zero, since normalising a zero vector has no valid result.
    return glm::angleAxis(degrees * kDegToRad, glm::normalize(axis));
}

glm::quat eulerDegrees(glm::vec3 degrees)
{
    // Applied about z first, then x, then y: the rightmost factor acts first.
    return angleAxisDegrees(degrees.y, {0, 1, 0}) * angleAxisDegrees(degrees.x, {1, 0, 0}) *
           angleAxisDegrees(degrees.z, {0, 0, 1});
}

glm::vec3 toEulerDegrees(const glm::quat& q)
{
    // Invert R = Ry * Rx * Rz: the matrix entry (1,2) is -sin(x).
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // Rounding can push the entry just past 1, where asin would give NaN.
    const float sinX = std::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sinX);
    float y = 0.0f;
    float z = 0.0f;
    // Both arguments of each atan2 carry a factor cos(x), which cancels. Near 90 degrees it
    // vanishes and yaw and roll can't be told apart, so pitches beyond about 89.2 degrees take the
    // other branch.
    if (std::abs(sinX) < 0.9999f)
    {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    }
    else
    {
        // Looking straight up or down: fold the roll into the yaw.
        y = std::atan2(-m[0][2], m[0][0]);
    }
    // Brings negative angles into the 0 to 360 range: -30 becomes 330.
    auto wrap = [](float radians)
    {
        float d = radians * kRadToDeg;
        d = std::fmod(d, 360.0f);
        return d < 0.0f ? d + 360.0f : d;
    };
    return {wrap(x), wrap(y), wrap(z)};
}

glm::quat lookRotation(glm::vec3 forward, glm::vec3 up)
{
    const float length = glm::length(forward);
    if (length < 1e-6f || !std::isfinite(length))
        return glm::quat(1, 0, 0, 0);
    const glm::vec3 z = forward / length;
    glm::vec3 x = glm::cross(up, z);
    // For forward straight up, (0,0,-1) x (0,1,0) gives (1,0,0); straight down gives the same
    // right axis.
    if (glm::length(x) < 1e-6f)
        x = glm::cross(glm::vec3(0, 0, 1) * (z.y > 0 ? -1.0f : 1.0f), z); // forward along up: any stable right
    x = glm::normalize(x);
    const glm::vec3 y = glm::cross(z, x);
    return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

glm::quat fromToRotation(glm::vec3 from, glm::vec3 to)
{
    const float lf = glm::length(from);
    const float lt = glm::length(to);
    if (lf < 1e-6f || lt < 1e-6f)
        return glm::quat(1, 0, 0, 0);
    const glm::vec3 a = from / lf;
    const glm::vec3 b = to / lt;
    const float d = glm::dot(a, b);
    // Near half a turn both 1 + d and the cross product approach zero, leaving the formula at the
    // end nothing to normalise.
    if (d < -0.999999f)
    {
        // Opposite: turn half a circle about any axis at right angles to `from`.
        glm::vec3 axis = glm::cross(glm::vec3(1, 0, 0), a);
        if (glm::length(axis) < 1e-6f)
            axis = glm::cross(glm::vec3(0, 1, 0), a);
        return glm::angleAxis(glm::pi<float>(), glm::normalize(axis));
    }
    const glm::vec3 c = glm::cross(a, b);
    // Normalising (1 + d, a x b) yields the half angle without trigonometry: for a quarter turn d
    // = 0 and |c| = 1, so w becomes 0.707, the cosine of 45 degrees.
    return glm::normalize(glm::quat(1.0f + d, c.x, c.y, c.z));
}

float yawOf(glm::vec3 direction)
{
    // Height is ignored: +z gives 0, +x gives 90 and -x gives -90.
    return std::atan2(direction.x, direction.z) * kRadToDeg;
}

float smoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime, float maxSpeed)
{
    // Critically damped spring, integrated with a rational approximation of exp(-omega * dt).
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    const float originalTarget = target;
    // Capping the distance caps the speed: with maxSpeed 10 and smoothTime 0.5 the spring sees a
    // target at most 5 away. The real target is kept for the overshoot test.
    const float maxChange = maxSpeed * smoothTime;
    change = std::clamp(change, -maxChange, maxChange);
    target = current - change;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float result = target + (change + temp) * decay;
    // Never overshoot the target.
    if ((originalTarget - current > 0.0f) == (result > originalTarget))
    {
        result = originalTarget;
        velocity = deltaTime > 0.0f ? (result - originalTarget) / deltaTime : 0.0f;
    }
    return result;
}

float deltaAngle(float current, float target)
{
    // Takes the short way round: 350 to 10 gives -340, then 20; 10 to 350 gives 340, then -20.
    // Exactly half a turn comes out as +180.
    float delta = std::fmod(target - current, 360.0f);
    if (delta < 0.0f)
        delta += 360.0f;
    if (delta > 180.0f)
        delta -= 360.0f;
    return delta;
}

float smoothDampAngle(float current, float target, float& velocity, float smoothTime, float deltaTime, float maxSpeed)
{
    // From 350 to 10 the target becomes 370, so damping crosses 360 smoothly. The result is not
    // wrapped back.
    target = current + deltaAngle(current, target);
    return smoothDamp(current, target, velocity, smoothTime, deltaTime, maxSpeed);
}

glm::vec3 rotateTowards(glm::vec3 current, glm::vec3 target, float maxRadians)
{
    const float lc = glm::length(current);
    const float lt = glm::length(target);
    if (lc < 1e-6f || lt < 1e-6f)
        return current;
    const glm::vec3 a = current / lc;
    const glm::vec3 b = target / lt;
    const float angle = std::acos(std::clamp(glm::dot(a, b), -1.0f, 1.0f));
    // Only the direction turns; the result keeps the length of `current`, not that of `target`.
    if (angle <= maxRadians)
        return b * lc;
    glm::vec3 axis = glm::cross(a, b);
    // Opposite vectors have no cross product to turn about, so an axis at right angles to `a` is
    // made from y, or from x when `a` lies along y.
    if (glm::length(axis) < 1e-6f)
    {
        axis = glm::cross(glm::vec3(0, 1, 0), a);
        if (glm::length(axis) < 1e-6f)
            axis = glm::cross(glm::vec3(1, 0, 0), a);
    }
    return glm::angleAxis(maxRadians, glm::normalize(axis)) * a * lc;
}

glm::vec3 moveTowards(glm::vec3 current, glm::vec3 target, float maxDistance)
{
    const glm::vec3 delta = target - current;
    const float distance = glm::length(delta);
    // Returns the target itself, so arrival is exact. The second test matters for a negative
    // maxDistance, where a zero distance would otherwise reach the division.
    if (distance <= maxDistance || distance < 1e-9f)
        return target;
    return current + delta / distance * maxDistance;
}
} // namespace deepshaft

// Vector and rotation helpers in the game's conventions: y up, forward +z, yaw 90 faces +x,
// Euler angles in degrees applied about z, then x, then y.
#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace deepshaft
{
constexpr float kRadToDeg = 57.29578f;
constexpr float kDegToRad = 0.017453292f;

// Rotation from Euler angles in degrees (z first, then x, then y).
glm::quat eulerDegrees(glm::vec3 degrees);
// Euler angles in degrees (each 0..360) of a rotation, the inverse of eulerDegrees.
glm::vec3 toEulerDegrees(const glm::quat& rotation);
// Rotation by an angle in degrees about an axis.
glm::quat angleAxisDegrees(float degrees, glm::vec3 axis);
// Rotation whose forward (+z) is `forward` and whose up lies toward `up`. Identity for a zero forward.
glm::quat lookRotation(glm::vec3 forward, glm::vec3 up = {0.0f, 1.0f, 0.0f});
// Shortest rotation taking `from` onto `to` (both need not be unit).
glm::quat fromToRotation(glm::vec3 from, glm::vec3 to);
// Yaw in degrees of a direction: 0 for +z, 90 for +x.
float yawOf(glm::vec3 direction);

// Critically damped spring smoothing of a value toward a target (no speed limit when maxSpeed is infinite).
float smoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = INFINITY);
// The same for angles in degrees, taking the shorter arc between them.
float smoothDampAngle(float current, float target, float& velocity, float smoothTime, float deltaTime,
                      float maxSpeed = INFINITY);
// Signed difference target - current wrapped into -180..180 degrees.
float deltaAngle(float current, float target);

// Turns `current` toward `target` by at most maxRadians, keeping the length of `current`.
glm::vec3 rotateTowards(glm::vec3 current, glm::vec3 target, float maxRadians);
// Moves `current` toward `target` by at most maxDistance, landing exactly on it when closer.
glm::vec3 moveTowards(glm::vec3 current, glm::vec3 target, float maxDistance);
} // namespace deepshaft

#include "platform/render/PoseBlend.h"

#include "platform/render/PoseStyle.h"

#include <glm/ext/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace deepshaft
{
namespace
{
constexpr float kPi = 3.14159265f;

// Moves `value` toward `target` by at most dt / seconds.
float approach(float value, float target, float dt, float seconds)
{
    const float step = seconds > 0.0f ? dt / seconds : 1.0f;
    return value < target ? std::min(target, value + step) : std::max(target, value - step);
}
} // namespace

void PoseBlend::advance(float dt, bool running, bool jumping, bool died)
{
    // 1. A new death starts the fall, which then runs its course.
    if (died)
        fall = std::max(fall, 1e-3f);
    const bool dead = fall > 0.0f;
    if (dead)
        fall = std::min(1.0f, fall + dt / kFallSeconds);

    // 2. Running and jumping blend in and out.
    run = approach(run, !dead && running ? 1.0f : 0.0f, dt, kBlendSeconds);
    jump = approach(jump, !dead && jumping ? 1.0f : 0.0f, dt, kBlendSeconds);

    // 3. The stride moves on while running.
    if (run > 0.0f)
        phase = std::fmod(phase + dt * 2.0f * kPi * kStrideHz, 2.0f * kPi);
}

glm::mat4 PoseBlend::matrix(const PoseStyle& style) const
{
    // Running: two bobs per stride, a forward lean and a sway; jumping: a squat with the knees drawn up and
    // the style's turn; the fall: over about the feet the style's way, lifted so the body lies on the floor.
    const float eased = fall * fall * (3.0f - 2.0f * fall);
    const float bob = run * style.bob * std::abs(std::sin(phase)) + jump * style.jumpLift + eased * 0.4f;
    const float fallPitch = style.fall == FallDirection::Back   ? -88.0f
                            : style.fall == FallDirection::Face ? 88.0f
                                                                : 0.0f;
    const float fallRoll = style.fall == FallDirection::Side ? 88.0f : 0.0f;
    const float pitchDegrees = run * style.lean + jump * 15.0f + eased * fallPitch; // + tips the head toward +z
    const float rollDegrees = run * style.sway * std::sin(phase) + eased * fallRoll;
    const float spread = 0.08f * (style.jumpTuck / 0.18f); // the body widens as it squats
    const glm::vec3 tuck{1.0f + spread * jump, 1.0f - style.jumpTuck * jump, 1.0f + spread * jump};

    glm::mat4 m = glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, bob, 0.0f));
    m = glm::rotate(m, glm::radians(pitchDegrees), glm::vec3(1.0f, 0.0f, 0.0f));
    m = glm::rotate(m, glm::radians(rollDegrees), glm::vec3(0.0f, 0.0f, 1.0f));
    if (style.jumpSpin != 0.0f)
        m = glm::rotate(m, glm::radians(style.jumpSpin * jump), glm::vec3(0.0f, 1.0f, 0.0f));
    return glm::scale(m, tuck);
}
} // namespace deepshaft

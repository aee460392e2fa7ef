#include "world/ShakeableTransform.h"

#include "platform/core/ComponentSchema.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Scene.h"

#include <glm/gtc/noise.hpp>

#include <algorithm>
#include <cmath>

namespace deepshaft
{
namespace
{
// The noise is made to repeat every 256 units: wrapping the walk there in double keeps it precise on a
// long clock, and the wrap is seamless.
constexpr double kNoisePeriod = 256.0;

// One channel of gradient noise, -1..1 (the noise's own range, kept to it against rounding).
float channel(float x, float y)
{
    const float period = static_cast<float>(kNoisePeriod);
    return std::clamp(glm::perlin(glm::vec2(x, y), glm::vec2(period)), -1.0f, 1.0f);
}
} // namespace

void ShakeableTransform::describe(ComponentSchema<ShakeableTransform>& schema)
{
    schema.field("maximumTranslationShake", &ShakeableTransform::maximumTranslationShake)
        .field("maximumAngularShake", &ShakeableTransform::maximumAngularShake)
        .field("frequency", &ShakeableTransform::frequency)
        .field("traumaExponent", &ShakeableTransform::traumaExponent)
        .field("recoverySpeed", &ShakeableTransform::recoverySpeed);
}

void ShakeableTransform::InduceStress(float stress)
{
    trauma = std::clamp(trauma + stress, 0.0f, 1.0f);
}

void ShakeableTransform::onCreate()
{
    seed = scene().random().value01();
}

void ShakeableTransform::onFrame()
{
    // 1. Strength from trauma.
    const float strength = std::pow(trauma, traumaExponent);

    // 2. Every channel samples the same point of the noise walk this frame; they differ by their x.
    const float y =
        static_cast<float>(std::fmod(scene().time().clock() * static_cast<double>(frequency), kNoisePeriod));

    // 3-4. Written, not added: with no trauma the marker sits exactly at its rest pose.
    Transform& t = object().transform();
    const glm::vec3 offset{maximumTranslationShake.x * channel(seed, y),
                           maximumTranslationShake.y * channel(seed + 1.0f, y),
                           maximumTranslationShake.z * channel(seed + 2.0f, y)};
    t.setLocalPosition(offset * strength);
    const glm::vec3 angles{maximumAngularShake.x * channel(seed + 3.0f, y),
                           maximumAngularShake.y * channel(seed + 4.0f, y),
                           maximumAngularShake.z * channel(seed + 5.0f, y)};
    t.setLocalRotation(eulerDegrees(angles * strength));

    // 5. Linear decay in game time, so pause freezes the shake.
    trauma = std::clamp(trauma - recoverySpeed * frameTime(), 0.0f, 1.0f);
}
} // namespace deepshaft

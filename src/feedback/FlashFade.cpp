/*
 * Each frame turns the age into a progress from 0 to 1 that drives both scale and alpha; at 1 the
 * renderer is switched off, and later frames return early.
 */
#include "feedback/FlashFade.h"

#include "platform/core/ComponentSchema.h"
#include "platform/core/Scene.h"
#include "platform/render/MeshRenderer.h"

#include <algorithm>

namespace deepshaft
{
void FlashFade::describe(ComponentSchema<FlashFade>& schema)
{
    schema.field("seconds", &FlashFade::seconds)
        .field("startScale", &FlashFade::startScale)
        .field("endScale", &FlashFade::endScale);
}

void FlashFade::onStart()
{
    // Every frame computes alpha from this kept colour; scaling the current alpha instead would
    // compound the fade.
    if (const MeshRenderer* renderer = object().component<MeshRenderer>())
        colour_ = renderer->color();
    object().transform().setLocalScale(glm::vec3(startScale));
}

void FlashFade::onFrame()
{
    MeshRenderer* renderer = object().component<MeshRenderer>();
    if (renderer == nullptr || !renderer->enabled())
        return;
    age_ += scene().time().deltaTime();
    // A zero or negative duration counts as finished at once, which also avoids the division.
    const float t = seconds > 0.0f ? std::clamp(age_ / seconds, 0.0f, 1.0f) : 1.0f;
    // Fast out, slow settle: the flash is biggest and brightest at once.
    const float ease = 1.0f - (1.0f - t) * (1.0f - t);
    // With the default scales, t = 0.5 gives an ease of 0.75 and a scale of 4.75, while alpha is
    // at half.
    object().transform().setLocalScale(glm::vec3(startScale + (endScale - startScale) * ease));
    renderer->setColor({colour_.r, colour_.g, colour_.b, colour_.a * (1.0f - t)});
    if (t >= 1.0f)
        renderer->setEnabled(false);
}
} // namespace deepshaft

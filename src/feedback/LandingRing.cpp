/*
 * Watches the landing count of a LandingImpact and, when it rises, moves this object to the
 * subject and restarts the ring's age. place() derives the whole look, from radius and size to
 * fade, from the age as a fraction of the ring's duration, so no puff keeps motion of its own.
 * onStart() has to run first, because place() reads the colours it stores by puff index.
 */
#include "feedback/LandingRing.h"

#include "platform/core/ComponentSchema.h"
#include "platform/core/Scene.h"
#include "platform/render/MeshRenderer.h"

#include "feedback/LandingImpact.h"

#include <algorithm>
#include <cmath>

namespace deepshaft
{
namespace
{
// Out fast, then settling: a puff of dust slows as it spreads.
float easeOut(float t)
{
    // Half the time covers three quarters of the way: 0.5 gives 0.75.
    return 1.0f - (1.0f - t) * (1.0f - t);
}
} // namespace

void LandingRing::describe(ComponentSchema<LandingRing>& schema)
{
    schema.field("impact", &LandingRing::impact)
        .field("subject", &LandingRing::subject)
        .field("puffs", &LandingRing::puffs)
        .field("seconds", &LandingRing::seconds)
        .field("startRadius", &LandingRing::startRadius)
        .field("endRadius", &LandingRing::endRadius)
        .field("hardWidening", &LandingRing::hardWidening)
        .field("puffSize", &LandingRing::puffSize)
        .field("lift", &LandingRing::lift);
}

void LandingRing::onStart()
{
    for (const SceneObject& puff : puffs)
    {
        // An empty puff or one without a renderer still adds an entry, so colours_ and puffs share
        // their indices.
        const MeshRenderer* renderer = puff ? puff.component<MeshRenderer>() : nullptr;
        colours_.push_back(renderer != nullptr ? renderer->color() : glm::vec4(1.0f));
    }
    if (const LandingImpact* counted = impact ? impact.component<LandingImpact>() : nullptr)
    {
        // Landings counted before this start throw no ring.
        landingsSeen_ = counted->landings();
        hardSeen_ = counted->hardLandings();
    }
    // A fraction of 1 hides the puffs until the first landing.
    place(1.0f);
}

float LandingRing::spread() const
{
    // Includes the widening, so a hard ring can pass 1: halfway through, with 1.5, it is 1.125.
    return showing() ? reach_ * easeOut(std::clamp(age_ / std::max(seconds, 1e-3f), 0.0f, 1.0f)) : 0.0f;
}

void LandingRing::onFrame()
{
    const LandingImpact* counted = impact ? impact.component<LandingImpact>() : nullptr;
    if (counted == nullptr)
        return;
    if (counted->landings() > landingsSeen_)
    {
        // Compares with the hard count of the frame before, so the stored counts may be updated
        // only after this.
        reach_ = counted->hardLandings() > hardSeen_ ? hardWidening : 1.0f;
        // The position is likewise taken only on the landing frame; the ring doesn't follow the
        // subject afterwards.
        age_ = 0.0f;
        if (subject)
            object().transform().setWorldPosition(subject.transform().worldPosition() + glm::vec3(0.0f, lift, 0.0f));
    }
    else
        age_ += scene().time().frameDelta();
    landingsSeen_ = counted->landings();
    hardSeen_ = counted->hardLandings();
    place(std::clamp(age_ / std::max(seconds, 1e-3f), 0.0f, 1.0f));
}

void LandingRing::place(float t)
{
    const bool shown = t < 1.0f;
    // With the default radii, halfway through gives 0.6 + 2.0 * 0.75 = 2.1 units, or 3.15 after a
    // hard landing.
    const float radius = (startRadius + (endRadius - startRadius) * easeOut(t)) * reach_;
    // Puffs swell early and thin out as they go.
    const float size = puffSize * reach_ * (0.45f + 0.55f * easeOut(std::min(1.0f, 2.0f * t)));
    const float fade = (1.0f - t) * (1.0f - t);
    const std::size_t n = puffs.size();
    for (std::size_t i = 0; i < n; ++i)
    {
        SceneObject puff = puffs[i];
        if (!puff)
            continue;
        if (puff.activeSelf() != shown)
            puff.setActive(shown);
        if (!shown)
            continue;
        // Spaces the puffs evenly, half a step off the axis: eight of them sit at 22.5, 67.5
        // degrees and so on. With no puffs the loop never runs, so n is not zero here.
        const float angle = 6.2831853f * (static_cast<float>(i) + 0.5f) / static_cast<float>(n);
        // Every other puff smaller and a little further out, so the ring reads as thrown dust, not beads.
        const float odd = static_cast<float>(i % 2);
        const float out = radius * (1.0f + 0.12f * odd);
        const float own = size * (1.0f - 0.3f * odd);
        puff.transform().setLocalPosition(glm::vec3(std::cos(angle) * out, 0.0f, std::sin(angle) * out));
        puff.transform().setLocalScale(glm::vec3(own, own * 0.45f, own));
        if (MeshRenderer* renderer = puff.component<MeshRenderer>())
        {
            // Fades from the stored colour, not the current one, so the next ring starts at full
            // strength again.
            const glm::vec4 c = colours_[i];
            renderer->setColor({c.r, c.g, c.b, c.a * fade});
        }
    }
}
} // namespace deepshaft

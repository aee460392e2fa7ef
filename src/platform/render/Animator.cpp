/*
 * Steers a PoseBlend from named booleans and trigger counts. Triggers are only ever counted up, so
 * advancePose spots a new death by comparing the count with deathsSeen_. That comparison matters
 * only while posing_ is true; until then pose() derives a starting pose from the count alone.
 */
#include "platform/render/Animator.h"

#include "platform/core/ComponentSchema.h"
#include "platform/core/Scene.h"
#include "platform/render/CharacterPose.h"
#include "platform/render/SceneRenderState.h"

namespace deepshaft
{
void Animator::describe(ComponentSchema<Animator>& /*schema*/) {}

bool Animator::getBool(const std::string& name) const
{
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

int Animator::triggerCount(const std::string& name) const
{
    auto it = triggers_.find(name);
    return it != triggers_.end() ? it->second : 0;
}

const CharacterPose& Animator::names() const
{
    // Static, so the returned reference outlives the call.
    static const CharacterPose kDefaults;
    const CharacterPose* own = object().component<CharacterPose>();
    return own != nullptr ? *own : kDefaults;
}

PoseBlend Animator::pose() const
{
    if (posing_)
        return pose_;
    PoseBlend fresh;
    fresh.fall = triggerCount(names().deathTrigger) > 0 ? 1.0f : 0.0f;
    return fresh;
}

void Animator::advancePose(float dt)
{
    // 1. Hidden or off: the pose is forgotten, and starts afresh when next shown.
    if (!enabled() || !object().activeInHierarchy())
    {
        posing_ = false;
        return;
    }
    const CharacterPose& n = names();
    const int deaths = triggerCount(n.deathTrigger);
    if (!posing_)
    {
        // With posing_ still false, pose() returns the starting pose. Taking the count as seen
        // keeps an earlier death from replaying: one trigger fired while hidden gives fall 1 and
        // no new fall.
        pose_ = pose();
        deathsSeen_ = deaths;
        posing_ = true;
    }

    // 2. A new death trigger starts the fall; the parameters steer the rest.
    const bool died = deaths > deathsSeen_;
    // Several triggers since the last step start a single fall.
    deathsSeen_ = deaths;
    pose_.advance(dt, getBool(n.runningParameter), getBool(n.jumpingParameter), died);
}

void Animator::onAttach()
{
    scene().system<SceneRenderState>().addAnimator(this);
}

void Animator::onDetach()
{
    scene().system<SceneRenderState>().removeAnimator(this);
}
} // namespace deepshaft

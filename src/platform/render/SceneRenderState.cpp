/*
 * Keeps the lists of a scene's cameras, particle systems, renderers, highlights, animators and
 * blob shadows, and binds its fog, light and shadow settings to named fields. Things enter and
 * leave through paired add and remove calls that store plain pointers, so whatever is added must
 * be removed before it is destroyed. Renderers leave by a swap with the last entry, which reorders
 * them; the other lists keep the order of joining.
 */
#include "platform/render/SceneRenderState.h"

#include "platform/core/ComponentSchema.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/OutlineHighlight.h"
#include "platform/render/ParticleSystem.h"

#include <algorithm>

namespace deepshaft
{
void SceneRenderState::describe(SettingsSchema<SceneRenderState>& schema)
{
    // The fog values sit inside the nested fog member, which a plain member pointer can't reach,
    // so each goes through a function returning its address.
    schema.field<glm::vec4>("fogColor", [](SceneRenderState& s) { return &s.fog.color; })
        .field<float>("fogStart", [](SceneRenderState& s) { return &s.fog.start; })
        .field<float>("fogEnd", [](SceneRenderState& s) { return &s.fog.end; })
        .field<bool>("fogEnabled", [](SceneRenderState& s) { return &s.fog.enabled; })
        .field("ambient", &SceneRenderState::ambient)
        .field("lightColor", &SceneRenderState::lightColor)
        .field("lightDirection", &SceneRenderState::lightDirection)
        .field("hemisphere", &SceneRenderState::hemisphere)
        .field("skyAmbient", &SceneRenderState::skyAmbient)
        .field("groundAmbient", &SceneRenderState::groundAmbient)
        .field("rimLight", &SceneRenderState::rimLight)
        .field("rimColor", &SceneRenderState::rimColor)
        .field("surfaceDetail", &SceneRenderState::surfaceDetail)
        .field("shadows", &SceneRenderState::shadows)
        .field("shadowDistance", &SceneRenderState::shadowDistance);
}

// An active, enabled camera tagged MainCamera wins wherever it stands in the list; failing that,
// the earliest added usable one is returned. The result is null when no camera is usable, so
// callers must check it.
Camera* SceneRenderState::mainCamera() const
{
    Camera* first = nullptr;
    for (Camera* c : cameras_)
    {
        if (!c->object().activeInHierarchy() || !c->enabled())
            continue;
        if (c->object().tag() == "MainCamera")
            return c;
        if (first == nullptr)
            first = c;
    }
    return first;
}

namespace
{
// Erases every entry equal to the item, keeps the rest in order, and does nothing if it is absent.
// The cost grows with the list.
template <class T> void removeFrom(std::vector<T*>& list, T* item)
{
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}
} // namespace

void SceneRenderState::advanceEffects(float dt)
{
    // Index loops: nothing joins while advancing, but keep it cheap and safe.
    for (std::size_t i = 0; i < particles_.size(); ++i)
        particles_[i]->advance(dt);
    // The size is read again on each pass, so an animator added during the loop is advanced too,
    // while a removal would shift the next one into the current index and skip it.
    for (std::size_t i = 0; i < animators_.size(); ++i)
        animators_[i]->advancePose(dt);
}

void SceneRenderState::addCamera(Camera* camera)
{
    cameras_.push_back(camera);
}

void SceneRenderState::removeCamera(Camera* camera)
{
    removeFrom(cameras_, camera);
}

void SceneRenderState::addParticles(ParticleSystem* system)
{
    particles_.push_back(system);
}

void SceneRenderState::removeParticles(ParticleSystem* system)
{
    removeFrom(particles_, system);
}

void SceneRenderState::addRenderer(MeshRenderer* renderer)
{
    // The renderer carries its own index, which lets removeRenderer find it without a search.
    renderer->renderSlot = renderers_.size();
    renderers_.push_back(renderer);
}

void SceneRenderState::removeRenderer(MeshRenderer* renderer)
{
    // The last one takes the leaver's place.
    const std::size_t slot = renderer->renderSlot;
    // The slot is not reset on leaving, so a repeated removal finds the end or another renderer
    // there and stops.
    if (slot >= renderers_.size() || renderers_[slot] != renderer)
        return;
    renderers_[slot] = renderers_.back();
    // With four renderers, removing slot 1 moves the one from slot 3 there, and its stored index
    // must follow or its own removal would fail the check above.
    renderers_[slot]->renderSlot = slot;
    renderers_.pop_back();
}

void SceneRenderState::addHighlight(OutlineHighlight* highlight)
{
    highlights_.push_back(highlight);
}

void SceneRenderState::removeHighlight(OutlineHighlight* highlight)
{
    removeFrom(highlights_, highlight);
}

void SceneRenderState::addAnimator(Animator* animator)
{
    animators_.push_back(animator);
}

void SceneRenderState::removeAnimator(Animator* animator)
{
    removeFrom(animators_, animator);
}

void SceneRenderState::addBlobShadow(BlobShadow* blob)
{
    blobShadows_.push_back(blob);
}

void SceneRenderState::removeBlobShadow(BlobShadow* blob)
{
    removeFrom(blobShadows_, blob);
}
} // namespace deepshaft

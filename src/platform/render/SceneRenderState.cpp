/*
 * Binds the scene's fog, light and look settings to named data fields, and keeps two lists of raw
 * pointers, to cameras and particle systems. Cameras and systems are added and removed from
 * outside, and the lists don't own them. Camera choice and effect updates dereference the entries,
 * so each must be removed before it is destroyed.
 */
#include "platform/render/SceneRenderState.h"

#include "platform/core/ComponentSchema.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"

#include <algorithm>

namespace deepshaft
{
void SceneRenderState::describe(SettingsSchema<SceneRenderState>& schema)
{
    // The fog values sit inside the nested `fog` struct, which a plain member pointer can't reach,
    // so accessors return their addresses.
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

// Searches anew on each call, so switching a camera on or off takes effect at once; returns null
// when no camera is live.
Camera* SceneRenderState::mainCamera() const
{
    Camera* first = nullptr;
    for (Camera* c : cameras_)
    {
        if (!c->object().activeInHierarchy() || !c->enabled())
            continue;
        if (c->object().tag() == "MainCamera")
            return c;
        // Remembers the earliest live camera but keeps looking: with untagged A before tagged B, B
        // wins.
        if (first == nullptr)
            first = c;
    }
    return first;
}

void SceneRenderState::advanceEffects(float dt)
{
    // Index loop: a system never adds another while advancing, but keep it cheap and safe.
    for (std::size_t i = 0; i < particles_.size(); ++i)
        particles_[i]->advance(dt);
}

void SceneRenderState::addCamera(Camera* camera)
{
    cameras_.push_back(camera);
}

void SceneRenderState::removeCamera(Camera* camera)
{
    // Erasing keeps the others in order, which decides ties in mainCamera(); an unlisted pointer
    // changes nothing.
    cameras_.erase(std::remove(cameras_.begin(), cameras_.end(), camera), cameras_.end());
}

void SceneRenderState::addParticles(ParticleSystem* system)
{
    particles_.push_back(system);
}

void SceneRenderState::removeParticles(ParticleSystem* system)
{
    // Takes out every copy of the pointer, so a system added twice needs one removal.
    particles_.erase(std::remove(particles_.begin(), particles_.end(), system), particles_.end());
}
} // namespace deepshaft

/*
 * Simulates a particle effect on the CPU, one advance call per step. A step ages and moves the
 * live particles and drops the expired before it emits, so a new particle first moves on the next
 * step.
 */
#include "platform/render/ParticleSystem.h"

#include "platform/core/ComponentSchema.h"
#include "platform/core/Scene.h"
#include "platform/render/SceneRenderState.h"

#include <algorithm>

namespace deepshaft
{
void ParticleSystem::describe(ComponentSchema<ParticleSystem>& schema)
{
    schema.field("duration", &ParticleSystem::duration)
        .field("startLifetime", &ParticleSystem::startLifetime)
        .field("startSpeed", &ParticleSystem::startSpeed)
        .field("startSize", &ParticleSystem::startSize)
        .field("emissionRate", &ParticleSystem::emissionRate)
        .field("burst", &ParticleSystem::burst)
        .field("looping", &ParticleSystem::looping)
        .field("gravity", &ParticleSystem::gravity)
        .field("color", &ParticleSystem::color);
}

void ParticleSystem::onAttach()
{
    scene().system<SceneRenderState>().addParticles(this);
}

void ParticleSystem::onDetach()
{
    scene().system<SceneRenderState>().removeParticles(this);
}

void ParticleSystem::advance(float dt)
{
    // 1. Age and move what is out; drop the expired.
    for (Particle& p : particles_)
    {
        p.age += dt;
        p.velocity.y -= gravity * dt;
        p.position += p.velocity * dt;
    }
    particles_.erase(
        std::remove_if(particles_.begin(), particles_.end(), [](const Particle& p) { return p.age >= p.lifetime; }),
        particles_.end());

    // 2. Emit while the object is shown and the system runs.
    if (!emitting_ || !object().activeInHierarchy())
        return;
    // A hidden object never gets here, so its burst waits until it is shown.
    if (!burstDone_)
    {
        burstDone_ = true;
        emit(burst);
    }
    // The fraction carries over: at 30 per second and dt 0.05, a debt of 1.5 emits 1 and leaves
    // 0.5, so the next step emits 2.
    emitDebt_ += emissionRate * dt;
    const int count = static_cast<int>(emitDebt_);
    emitDebt_ -= static_cast<float>(count);
    emit(count);

    // 3. One cycle ends after the duration; a one-shot system then stops emitting.
    cycleTime_ += dt;
    if (cycleTime_ >= duration)
    {
        // burstDone_ stays set, so a looping system bursts again only after restart.
        cycleTime_ = 0.0f;
        if (!looping)
            emitting_ = false;
    }
}

void ParticleSystem::emit(int count)
{
    const glm::vec3 origin = object().transform().worldPosition();
    // The cap counts the particles already out, and what it cuts off is not emitted later.
    for (int i = 0; i < count && particles_.size() < 2048; ++i)
    {
        // The small upward offset keeps a draw of all zeros from normalizing to NaN.
        const glm::vec3 dir = glm::normalize(
            glm::vec3(random_.range(-1.0f, 1.0f), random_.range(-1.0f, 1.0f), random_.range(-1.0f, 1.0f)) +
            glm::vec3(0.0f, 1e-3f, 0.0f));
        particles_.push_back({origin, dir * startSpeed, 0.0f, startLifetime * random_.range(0.5f, 1.0f)});
    }
}
} // namespace deepshaft

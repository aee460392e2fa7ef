#include "world/MissileTarget.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/ComponentSchema.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Scene.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"

#include "player/PlayerController.h"
#include "run/Kinds.h"
#include "run/RunFlow.h"
#include "world/ShakeableTransform.h"

namespace deepshaft
{
namespace
{
constexpr int kFireballCap = 3; // active fireballs, the new one included, at which a launch is refused
constexpr glm::vec3 kWorldUp{0.0f, 1.0f, 0.0f};

// The registered player while its object lives (a player destroyed this frame no longer aims).
PlayerController* livePlayer()
{
    PlayerController* player = PlayerController::instance;
    return player != nullptr && player->object().alive() ? player : nullptr;
}
} // namespace

Registered<MissileTarget> MissileTarget::instance;

void MissileTarget::describe(ComponentSchema<MissileTarget>& schema)
{
    schema.field("rotSpeed", &MissileTarget::rotSpeed)
        .field("speed", &MissileTarget::speed)
        .field("hitPrefab", &MissileTarget::hitPrefab)
        .field("hitSFX", &MissileTarget::hitSFX)
        .field("trails", &MissileTarget::trails);
}

void MissileTarget::onCreate()
{
    // 1. A fresh fireball has not exploded.
    collided = false;

    // 2. The first live fireball registers and is never counted.
    if (!instance)
    {
        instance.set(this);
        return;
    }

    // 3. While the registered one flies, a launch that makes three or more live fireballs never flies.
    if (scene().countActiveWithTag(wordOf(Kind::Fireball)) >= kFireballCap)
        scene().destroy(object());
}

void MissileTarget::onStart()
{
    // Sound and shake belong to the player: its own audio source and the shake on its camera marker.
    const PlayerController* player = livePlayer();
    if (player == nullptr)
        return;
    audioSource.set(player->object().component<AudioSource>());
    shakeCamera.set(player->fixedCameraPosition.component<ShakeableTransform>());
}

void MissileTarget::onFrame()
{
    const PlayerController* player = livePlayer();
    Transform& t = object().transform();
    const float dt = frameTime();

    // 1. The aim point of this frame; without a player the last one holds.
    if (player != nullptr)
        TargetObject = player->hazards.fireballTargetPos;

    // 2. Turn the facing toward the aim by at most rotSpeed x dt radians, world up kept up.
    const glm::vec3 toTarget = TargetObject - t.worldPosition();
    const glm::vec3 facing = rotateTowards(t.forward(), toTarget, rotSpeed * dt);
    t.setWorldRotation(lookRotation(facing, kWorldUp));

    // 3. Fly straight at the aim whatever the facing, landing exactly on it when closer than a frame's flight.
    moveSpeed = speed * dt;
    t.setWorldPosition(moveTowards(t.worldPosition(), TargetObject, moveSpeed));

    // 4. A kill by a hazard clears the sky: no explosion, no sound.
    if (player != nullptr && player->hazards.playerDiesByObstacle)
        DestroyParticle(0.0f);

    // 5. Whether the explosion would be seen.
    const MeshRenderer* renderer = object().component<MeshRenderer>();
    fireballOnScreen = renderer != nullptr && renderer->visibleToAnyCamera();
}

void MissileTarget::onCollision(const Collision& collision)
{
    // 1. Fireballs touching each other do not explode, and a fireball explodes only once.
    if (kindOf(collision.other) == Kind::Fireball || collided)
        return;

    // 2. This is the explosion.
    collided = true;

    // 3. Sound and shake only for an explosion the player can see and hear during a run.
    const RunFlow* game = RunFlow::registered();
    if (hitSFX.valid() && game != nullptr && game->soundIsOn() && !game->GameOver() && fireballOnScreen)
    {
        if (ShakeableTransform* shake = shakeCamera.get())
            shake->InduceStress(1.0f);
        if (AudioSource* source = audioSource.get())
            source->playOneShot(hitSFX);
    }

    // 4. The trails stay where they are and fade out.
    leaveTrailsBehind();

    // 5. Physics no longer moves the fireball.
    if (RigidBody* body = object().component<RigidBody>())
        body->setKinematic(true);

    // 6-7. The explosion effect at the first contact, standing on the surface it hit.
    placeExplosion(collision);

    // 8. Gone in the next frame.
    DestroyParticle(0.0f);
}

TimedRoutine MissileTarget::DestroyParticle(float waitTime)
{
    co_await waitSeconds(waitTime);
    scene().destroy(object());
}

void MissileTarget::leaveTrailsBehind()
{
    for (const SceneObject& trail : trails)
    {
        if (!trail.alive())
            continue;
        trail.detachFromParent(true);
        // Particles already out live their life; the object goes once the last of them can have died.
        if (ParticleSystem* particles = trail.component<ParticleSystem>())
        {
            particles->stop();
            scene().destroyAfter(trail, particles->duration + particles->startLifetime);
        }
    }
}

void MissileTarget::placeExplosion(const Collision& collision)
{
    const glm::vec3 point = collision.points.empty() ? object().transform().worldPosition() : collision.points.front();
    const glm::vec3 normal = collision.normals.empty() ? kWorldUp : collision.normals.front();
    if (!hitPrefab.alive())
        return;

    SceneObject explosion = scene().instantiate(hitPrefab, point, fromToRotation(kWorldUp, normal));
    if (!explosion.alive())
        return;
    ParticleSystem* effect = explosion.component<ParticleSystem>();
    if (effect == nullptr)
        effect = explosion.child(0).component<ParticleSystem>();
    if (effect == nullptr)
    {
        scene().log().error("MissileTarget: explosion '" + explosion.name() +
                            "' has no particle system on its root or first child; removed at once");
        scene().destroy(explosion);
        return;
    }
    scene().destroyAfter(explosion, effect->duration);
}
} // namespace deepshaft

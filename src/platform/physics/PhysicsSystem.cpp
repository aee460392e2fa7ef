/*
 * Keeps scene objects and the bodies of a PhysicsWorld in step, through a table from body id to
 * owning component and the pose last exchanged. Attaching a component creates its body and entry,
 * and detaching drops both. Each step copies changed object poses into the world, simulates,
 * writes simulated poses back and then calls the contact hooks. The stored pose is what tells a
 * move made by the game from one made by the simulation, so code that moves either side must also
 * update the entry. Characters move outside the step, whenever their mover asks.
 */
#include "platform/physics/PhysicsSystem.h"

#include "platform/core/Behaviour.h"
#include "platform/core/Scene.h"
#include "platform/physics/CharacterMover.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"

#include <algorithm>
#include <array>

namespace deepshaft
{
namespace
{
bool runnable(const Behaviour* b)
{
    const ObjectNode* node = b->boundNode();
    return node != nullptr && !node->destroyed && b->enabled() && node->activeInHierarchy();
}

// The behaviours are gathered before the first hook runs, so one that a hook adds does not join
// this delivery. runnable() is asked again right before each call: if the first of three hooks
// disables the third behaviour, the third is skipped. Behaviours that have not started yet receive
// nothing.
template <class Hook> void deliverTo(const SceneObject& target, Hook hook)
{
    const auto* components = target.allComponents();
    if (components == nullptr)
        return;
    std::vector<Behaviour*> behaviours;
    for (const auto& c : *components)
        if (auto* b = dynamic_cast<Behaviour*>(c.get()))
            behaviours.push_back(b);
    for (Behaviour* b : behaviours)
        if (runnable(b) && b->started)
            hook(*b);
}
} // namespace

PhysicsSystem::PhysicsSystem() : world_(std::make_unique<PhysicsWorld>())
{
    world_->setGravity({0.0f, -9.81f, 0.0f});
}

PhysicsSystem::~PhysicsSystem() = default;

void PhysicsSystem::addCollider(Collider& collider)
{
    SceneObject object = collider.object();
    const Transform& t = object.transform();
    BodyDesc desc;
    desc.shape.kind = collider.shape;
    desc.shape.center = collider.center;
    desc.shape.size = collider.size;
    desc.shape.radius = collider.radius;
    desc.shape.height = collider.height;
    desc.layer = object.layer();
    desc.position = t.worldPosition();
    desc.rotation = t.worldRotation();
    desc.scale = t.worldScale();
    // Holds the same pose the body is created with, so the first syncIn sees no change and does
    // not teleport it.
    Entry entry{&collider, desc.position, desc.rotation, desc.scale};
    // The first solid collider of an object with a rigid body is that body; triggers and the rest follow the object.
    const RigidBody* rigid = object.component<RigidBody>();
    // Tested before the rigid body, so a trigger cannot become the simulated body even when it is
    // attached first. rigidBodyOf sees only colliders entered earlier, since this one joins
    // bodies_ at the end.
    if (collider.isTrigger)
        desc.kind = BodyKind::Trigger;
    else if (rigid != nullptr && rigidBodyOf(object) == kNoBody)
    {
        desc.kind = rigid->isKinematic ? BodyKind::Kinematic : BodyKind::Dynamic;
        // The engine treats zero mass as immovable, so a mass of 0 becomes 0.001 and the body
        // still falls.
        desc.mass = std::max(rigid->mass, 0.001f);
        desc.useGravity = rigid->useGravity;
        // Decides who owns the pose: when set, writeBack moves the object after the body;
        // otherwise the body only follows the object.
        entry.dynamicBody = !rigid->isKinematic;
    }
    else
        desc.kind = BodyKind::Static;
    collider.body = world_->addBody(desc);
    bodies_.emplace(collider.body, entry);
}

// Rotation and scale keep the description's defaults, and moveCharacter passes an identity
// rotation and a scale of 1. The capsule therefore stays upright and its size ignores the object's
// scale.
void PhysicsSystem::addCharacter(CharacterMover& mover)
{
    SceneObject object = mover.object();
    BodyDesc desc;
    desc.kind = BodyKind::Character;
    desc.shape.kind = ShapeKind::Capsule;
    desc.shape.center = mover.center;
    desc.shape.radius = mover.radius;
    desc.shape.height = mover.height;
    desc.layer = object.layer();
    desc.position = object.transform().worldPosition();
    mover.body = world_->addBody(desc);
    world_->setCharacterStepOffset(mover.body, mover.stepOffset);
    bodies_.emplace(mover.body, Entry{&mover, desc.position, desc.rotation, desc.scale});
}

void PhysicsSystem::releaseBody(std::uint32_t& body)
{
    if (body == kNoBody)
        return;
    world_->removeBody(body);
    bodies_.erase(body);
    body = kNoBody;
}

// Returns whether the character ended on ground, and false without an object or a body.
bool PhysicsSystem::moveCharacter(CharacterMover& mover, glm::vec3 displacement)
{
    SceneObject object = mover.object();
    if (!object || mover.body == kNoBody)
        return false;
    // Start from where the game (or a ridden platform) has put the object.
    Transform& t = object.transform();
    // Applied here because syncIn runs only inside step(), while a move can come at any time
    // between steps.
    world_->setEnabled(mover.body, mover.enabled() && object.activeInHierarchy());
    world_->setPose(mover.body, t.worldPosition(), glm::quat(1, 0, 0, 0), glm::vec3(1.0f));
    const MoveResult result = world_->moveCharacter(mover.body, displacement);
    t.setWorldPosition(result.position);
    // The position is read back from the transform instead of taken from the result, since passing
    // through a parent's transform can round it. syncIn compares exactly and would take the
    // difference for a teleport.
    if (auto it = bodies_.find(mover.body); it != bodies_.end())
        it->second.position = t.worldPosition();
    return result.grounded;
}

// Walks all entries, so the cost grows with the number of bodies. On an object with a solid box
// and a trigger it returns the box, because the trigger's kind does not match; a character's
// capsule is ruled out by the cast to Collider.
std::uint32_t PhysicsSystem::rigidBodyOf(const SceneObject& object) const
{
    for (const auto& [id, entry] : bodies_)
        if (entry.owner->boundNode() == object.node() && dynamic_cast<Collider*>(entry.owner) != nullptr)
        {
            const BodyKind kind = world_->kind(id);
            if (kind == BodyKind::Dynamic || kind == BodyKind::Kinematic)
                return id;
        }
    return kNoBody;
}

void PhysicsSystem::setKinematic(const SceneObject& object, bool kinematic)
{
    const std::uint32_t id = rigidBodyOf(object);
    if (id == kNoBody)
        return;
    world_->setKinematic(id, kinematic);
    // Must change together with the world's body. Otherwise writeBack would go on overwriting the
    // pose of an object that the game now drives.
    bodies_.at(id).dynamicBody = !kinematic;
}

glm::vec3 PhysicsSystem::velocity(const SceneObject& object) const
{
    const std::uint32_t id = rigidBodyOf(object);
    return id != kNoBody ? world_->velocity(id) : glm::vec3(0.0f);
}

void PhysicsSystem::setVelocity(const SceneObject& object, glm::vec3 velocity)
{
    if (const std::uint32_t id = rigidBodyOf(object); id != kNoBody)
        world_->setVelocity(id, velocity);
}

// The order matters: the world has to simulate the poses the game has set, and contact hooks have
// to find objects where this step left them.
void PhysicsSystem::step(float dt)
{
    syncIn();
    world_->step(dt);
    writeBack();
    deliverContacts();
}

void PhysicsSystem::syncIn()
{
    // Every body follows its object: active state, switched-off colliders and poses moved by the game.
    for (auto& [id, entry] : bodies_)
    {
        SceneObject object = entry.owner->object();
        if (!object)
            continue;
        const bool enabled = entry.owner->enabled() && object.activeInHierarchy();
        // The world is told only when the state changes. A disabled body still takes new poses
        // below, so it comes back in the right place.
        if (enabled != entry.enabled)
        {
            world_->setEnabled(id, enabled);
            entry.enabled = enabled;
        }
        const Transform& t = object.transform();
        if (dynamic_cast<CharacterMover*>(entry.owner) != nullptr)
        {
            // A character put somewhere by the game (a teleport, a ridden pad) meets triggers there at once;
            // its own moves keep the entry up to date.
            const glm::vec3 position = t.worldPosition();
            if (position != entry.position)
            {
                world_->setPose(id, position, glm::quat(1, 0, 0, 0), glm::vec3(1.0f));
                entry.position = position;
            }
            continue;
        }
        const glm::vec3 position = t.worldPosition();
        const glm::quat rotation = t.worldRotation();
        const glm::vec3 scale = t.worldScale();
        // Any difference counts as a move by the game. If writeBack left a falling crate at y = 2
        // and the game then sets y = 5, the body is teleported to 5 before the step.
        if (position != entry.position || rotation != entry.rotation || scale != entry.scale)
        {
            world_->setPose(id, position, rotation, scale);
            entry.position = position;
            entry.rotation = rotation;
            entry.scale = scale;
        }
    }
}

void PhysicsSystem::writeBack()
{
    for (auto& [id, entry] : bodies_)
    {
        if (!entry.dynamicBody || !entry.enabled)
            continue;
        SceneObject object = entry.owner->object();
        if (!object)
            continue;
        // Stored in the entry too, so the next syncIn does not mistake the simulation's own motion
        // for a move by the game.
        entry.position = world_->position(id);
        entry.rotation = world_->rotation(id);
        object.transform().setWorldPose(entry.position, entry.rotation);
    }
}

void PhysicsSystem::deliverContacts()
{
    // Looked up anew for every event, because an earlier hook may have released the body; the
    // result is then an empty object and the event is dropped.
    auto objectOf = [this](std::uint32_t id) -> SceneObject
    {
        auto it = bodies_.find(id);
        return it != bodies_.end() ? it->second.owner->object() : SceneObject();
    };
    // 1. Trigger contacts, in the world's fixed order (enter, stay, leave), to both objects of each pair.
    const std::vector<TriggerEvent> triggers = world_->triggerEvents();
    // Walks a local copy, which stays unchanged while hooks add or remove bodies.
    for (const TriggerEvent& e : triggers)
    {
        SceneObject trigger = objectOf(e.trigger);
        SceneObject other = objectOf(e.other);
        if (!trigger || !other)
            continue;
        auto send = [&e](const SceneObject& to, const SceneObject& touched)
        {
            deliverTo(to,
                      [&](Behaviour& b)
                      {
                          if (e.phase == ContactPhase::Enter)
                              b.onTriggerEnter(touched);
                          else if (e.phase == ContactPhase::Stay)
                              b.onTriggerStay(touched);
                          else
                              b.onTriggerLeave(touched);
                      });
        };
        send(other, trigger);
        // The first hook may have destroyed either object, for example a pickup that removes
        // itself, so both are checked again before the trigger's side is told.
        if (trigger.alive() && other.alive())
            send(trigger, other);
    }
    // 2. Solid contacts: the first step two bodies touch.
    const std::vector<CollisionEvent> collisions = world_->collisionEvents();
    for (const CollisionEvent& e : collisions)
    {
        // A crate that rests on the floor for 100 steps gets one onCollision, in the first of
        // them.
        if (e.phase != ContactPhase::Enter)
            continue;
        SceneObject self = objectOf(e.body);
        SceneObject other = objectOf(e.other);
        if (!self || !other)
            continue;
        Collision collision;
        collision.other = other;
        for (const ContactPoint& p : e.points)
        {
            // Points and normals share an index: normals[i] belongs to points[i] and points from
            // the other body toward this one.
            collision.points.push_back(p.point);
            collision.normals.push_back(p.normal);
        }
        deliverTo(self, [&](Behaviour& b) { b.onCollision(collision); });
    }
}

std::optional<RaycastHit> PhysicsSystem::rayCast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                                 std::uint32_t layerMask) const
{
    const std::optional<RayHit> hit = world_->rayCast(origin, direction, maxDistance, layerMask, true);
    if (!hit)
        return std::nullopt;
    auto it = bodies_.find(hit->body);
    // A hit whose body has no entry counts as no hit; nothing farther along the ray is tried.
    if (it == bodies_.end())
        return std::nullopt;
    return RaycastHit{it->second.owner->object(), hit->point, hit->normal, hit->distance};
}
} // namespace deepshaft

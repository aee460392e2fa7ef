// The physics world over the physics engine's discrete dynamics world.
// Sections: pair rules; world setup; bodies; poses and states; stepping and contacts; the character
// mover; ray casts. Each body's own engine objects live in PhysicsBody.
#include "platform/physics/PhysicsWorld.h"

#include "platform/core/Assert.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/CharacterSweep.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/RayCaster.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace deepshaft
{
// ---- Pair rules ---------------------------------------------------------------------------------
namespace
{
using bullet::isFinite;
using bullet::toBt;
using bullet::toGlm;

bool isRigid(BodyKind kind)
{
    return kind == BodyKind::Dynamic || kind == BodyKind::Kinematic;
}

// Which pairs of kinds the simulation brings together; see the rules in PhysicsWorld.h.
bool interacts(BodyKind a, BodyKind b)
{
    if (a == BodyKind::Trigger || b == BodyKind::Trigger)
    {
        const BodyKind other = a == BodyKind::Trigger ? b : a;
        return other == BodyKind::Character || isRigid(other);
    }
    return isRigid(a) || isRigid(b);
}

// Layers never keep pairs apart (every group accepts every other); the kinds of the two bodies decide.
struct PairFilter final : btOverlapFilterCallback
{
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override
    {
        if ((p0->m_collisionFilterGroup & p1->m_collisionFilterMask) == 0 ||
            (p1->m_collisionFilterGroup & p0->m_collisionFilterMask) == 0)
            return false;
        const PhysicsBody* a = PhysicsBody::of(static_cast<const btCollisionObject*>(p0->m_clientObject));
        const PhysicsBody* b = PhysicsBody::of(static_cast<const btCollisionObject*>(p1->m_clientObject));
        return a == nullptr || b == nullptr || interacts(a->kind(), b->kind());
    }
};
} // namespace

// ---- World setup --------------------------------------------------------------------------------
struct PhysicsWorld::Impl
{
    Impl() : dispatcher(&configuration), world(&dispatcher, &broadphase, &solver, &configuration)
    {
        broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
        world.setGravity({0.0f, -9.81f, 0.0f});
    }

    ~Impl()
    {
        for (auto& entry : bodies)
            if (entry.second->enabled)
                removeFromWorld(*entry.second);
    }

    PhysicsBody* find(BodyId id) const
    {
        const auto it = bodies.find(id);
        DS_ASSERT(it != bodies.end(), "unknown physics body");
        return it == bodies.end() ? nullptr : it->second.get();
    }

    void addToWorld(PhysicsBody& body)
    {
        // Each body sits in its layer's group and accepts every group.
        const int group = static_cast<int>(layerBit(body.desc().layer));
        if (body.rigid() != nullptr)
            world.addRigidBody(body.rigid(), group, -1);
        else
            world.addCollisionObject(&body.object(), group, -1);
    }

    void removeFromWorld(PhysicsBody& body)
    {
        if (body.rigid() != nullptr)
            world.removeRigidBody(body.rigid());
        else
            world.removeCollisionObject(&body.object());
    }

    void gatherContacts();

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher;
    PairFilter filter;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world;
    std::unordered_map<BodyId, std::unique_ptr<PhysicsBody>> bodies;
    BodyId nextId = 1;
    ContactTracker contacts;
};

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}

PhysicsWorld::~PhysicsWorld() = default;

// ---- Bodies -------------------------------------------------------------------------------------
BodyId PhysicsWorld::addBody(const BodyDesc& desc)
{
    DS_ASSERT(desc.layer >= 0 && desc.layer < kLayerCount, "layer must be 0..31");
    DS_ASSERT(isFinite(desc.position) && isFinite(desc.scale), "body pose must be finite");
    DS_ASSERT(desc.kind != BodyKind::Dynamic || desc.mass > 0.0f, "a dynamic body needs a mass above 0");
    BodyDesc checked = desc;
    checked.layer = std::clamp(desc.layer, 0, kLayerCount - 1);

    const BodyId id = impl_->nextId++;
    auto body = std::make_unique<PhysicsBody>(id, checked);
    impl_->addToWorld(*body);
    impl_->bodies.emplace(id, std::move(body));
    return id;
}

void PhysicsWorld::removeBody(BodyId id)
{
    PhysicsBody* body = impl_->find(id);
    if (body == nullptr)
        return;
    if (body->enabled)
        impl_->removeFromWorld(*body);
    impl_->contacts.forget(id);
    impl_->bodies.erase(id);
}

bool PhysicsWorld::contains(BodyId id) const
{
    return impl_->bodies.count(id) != 0;
}

BodyKind PhysicsWorld::kind(BodyId id) const
{
    const PhysicsBody* body = impl_->find(id);
    return body == nullptr ? BodyKind::Static : body->kind();
}

std::uint64_t PhysicsWorld::userData(BodyId id) const
{
    const PhysicsBody* body = impl_->find(id);
    return body == nullptr ? 0 : body->desc().userData;
}

// ---- Poses and states ---------------------------------------------------------------------------
void PhysicsWorld::setPose(BodyId id, glm::vec3 position, glm::quat rotation, glm::vec3 scale)
{
    DS_ASSERT(isFinite(position) && isFinite(scale), "body pose must be finite");
    PhysicsBody* body = impl_->find(id);
    if (body == nullptr || !isFinite(position) || !isFinite(scale))
        return;
    // A new scale means a new shape: pairs made with the old one go first and are found again.
    if (body->enabled && scale != body->desc().scale)
        impl_->broadphase.getOverlappingPairCache()->cleanProxyFromPairs(body->object().getBroadphaseHandle(),
                                                                         &impl_->dispatcher);
    body->setPose(position, rotation, scale);
    // Bounds now, so rays and sweeps before the next step find the body where it is.
    if (body->enabled)
        impl_->world.updateSingleAabb(&body->object());
}

glm::vec3 PhysicsWorld::position(BodyId id) const
{
    const PhysicsBody* body = impl_->find(id);
    return body == nullptr ? glm::vec3(0.0f) : body->position();
}

glm::quat PhysicsWorld::rotation(BodyId id) const
{
    const PhysicsBody* body = impl_->find(id);
    return body == nullptr ? glm::quat(1.0f, 0.0f, 0.0f, 0.0f) : body->rotation();
}

void PhysicsWorld::setEnabled(BodyId id, bool enabled)
{
    PhysicsBody* body = impl_->find(id);
    if (body == nullptr || body->enabled == enabled)
        return;
    body->enabled = enabled;
    if (enabled)
    {
        impl_->addToWorld(*body);
        body->wake();
        return;
    }
    impl_->removeFromWorld(*body);
    body->grounded = false;
}

bool PhysicsWorld::enabled(BodyId id) const
{
    const PhysicsBody* body = impl_->find(id);
    return body != nullptr && body->enabled;
}

void PhysicsWorld::setKinematic(BodyId id, bool kinematic)
{
    PhysicsBody* body = impl_->find(id);
    if (body == nullptr)
        return;
    DS_ASSERT(body->rigid() != nullptr, "only rigid bodies switch between kinematic and dynamic");
    if (body->rigid() == nullptr || body->kinematic() == kinematic)
        return;
    // The engine sorts a body by its kind when it is added, so the switch happens outside the world.
    if (body->enabled)
        impl_->removeFromWorld(*body);
    body->setKinematic(kinematic);
    if (body->enabled)
        impl_->addToWorld(*body);
}

void PhysicsWorld::setVelocity(BodyId id, glm::vec3 velocity)
{
    DS_ASSERT(isFinite(velocity), "velocity must be finite");
    PhysicsBody* body = impl_->find(id);
    if (body == nullptr || !isFinite(velocity))
        return;
    DS_ASSERT(body->rigid() != nullptr && !body->kinematic(), "only dynamic bodies take a velocity");
    body->setVelocity(velocity);
}

glm::vec3 PhysicsWorld::velocity(BodyId id) const
{
    const PhysicsBody* body = impl_->find(id);
    return body == nullptr ? glm::vec3(0.0f) : body->velocity();
}

void PhysicsWorld::setGravity(glm::vec3 gravity)
{
    DS_ASSERT(isFinite(gravity), "gravity must be finite");
    if (!isFinite(gravity))
        return;
    impl_->world.setGravity(toBt(gravity));
    // The engine only updates awake bodies; resting ones must feel the change too.
    for (auto& entry : impl_->bodies)
        entry.second->setGravity(gravity);
}

// ---- Stepping and contacts ----------------------------------------------------------------------
void PhysicsWorld::step(float dt)
{
    DS_ASSERT(std::isfinite(dt) && dt > 0.0f, "a physics step needs a positive time");
    if (!std::isfinite(dt) || dt <= 0.0f)
        return;
    // maxSubSteps 0: the engine takes exactly one step of dt.
    impl_->world.stepSimulation(dt, 0, dt);
    impl_->gatherContacts();
}

void PhysicsWorld::Impl::gatherContacts()
{
    contacts.beginStep();
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i)
    {
        btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
        const PhysicsBody* a = PhysicsBody::of(manifold->getBody0());
        const PhysicsBody* b = PhysicsBody::of(manifold->getBody1());
        if (a == nullptr || b == nullptr)
            continue;

        // 1. A trigger pair overlaps when a point found in this step is a true intersection. The points
        //    are dropped afterwards: kept points only follow the bodies along their first normal, so a
        //    body leaving through the far side would still look inside for a step.
        if (a->kind() == BodyKind::Trigger || b->kind() == BodyKind::Trigger)
        {
            const PhysicsBody* trigger = a->kind() == BodyKind::Trigger ? a : b;
            const PhysicsBody* other = trigger == a ? b : a;
            for (int j = 0; j < manifold->getNumContacts(); ++j)
                if (manifold->getContactPoint(j).getDistance() < 0.0f)
                {
                    contacts.addTriggerOverlap(trigger->id(), other->id());
                    break;
                }
            manifold->clearManifold();
            continue;
        }

        // 2. Solid pairs: each rigid side gets the points on the other's surface, normal toward itself.
        for (int j = 0; j < manifold->getNumContacts(); ++j)
        {
            const btManifoldPoint& point = manifold->getContactPoint(j);
            if (point.getDistance() > kContactReportDistance)
                continue;
            const glm::vec3 normalOnB = toGlm(point.m_normalWorldOnB); // points from b toward a
            if (isRigid(a->kind()))
                contacts.addContact(a->id(), b->id(), {toGlm(point.m_positionWorldOnB), normalOnB});
            if (isRigid(b->kind()))
                contacts.addContact(b->id(), a->id(), {toGlm(point.m_positionWorldOnA), -normalOnB});
        }
    }
    contacts.endStep();
}

const std::vector<TriggerEvent>& PhysicsWorld::triggerEvents() const
{
    return impl_->contacts.triggerEvents();
}

const std::vector<CollisionEvent>& PhysicsWorld::collisionEvents() const
{
    return impl_->contacts.collisionEvents();
}

// ---- Character mover ----------------------------------------------------------------------------
MoveResult PhysicsWorld::moveCharacter(BodyId id, glm::vec3 displacement)
{
    DS_ASSERT(isFinite(displacement), "character displacement must be finite");
    PhysicsBody* body = impl_->find(id);
    if (body == nullptr || !isFinite(displacement))
        return {};
    DS_ASSERT(body->kind() == BodyKind::Character, "only characters are moved by the character mover");
    if (body->kind() != BodyKind::Character)
        return {body->position(), false};

    if (!body->enabled)
    {
        body->setPose(body->position() + displacement, body->rotation(), body->desc().scale);
        body->grounded = false;
        return {body->position(), false};
    }
    // The origin follows the centre by the distance moved, so a move that goes nowhere keeps it exactly.
    const glm::vec3 before = body->centre();
    CharacterSweep sweep(impl_->world, body->object());
    const MoveResult moved = sweep.move(displacement, body->stepOffset, body->grounded);
    body->moveBy(moved.position - before);
    body->grounded = moved.grounded;
    return {body->position(), body->grounded};
}

bool PhysicsWorld::grounded(BodyId id) const
{
    const PhysicsBody* body = impl_->find(id);
    return body != nullptr && body->grounded;
}

void PhysicsWorld::setCharacterStepOffset(BodyId id, float stepOffset)
{
    DS_ASSERT(std::isfinite(stepOffset) && stepOffset >= 0.0f, "step offset must be 0 or more");
    PhysicsBody* body = impl_->find(id);
    if (body != nullptr && std::isfinite(stepOffset))
        body->stepOffset = std::max(stepOffset, 0.0f);
}

// ---- Ray casts ----------------------------------------------------------------------------------
std::optional<RayHit> PhysicsWorld::rayCast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                            std::uint32_t layerMask, bool hitTriggers) const
{
    return RayCaster(impl_->world).cast(origin, direction, maxDistance, layerMask, hitTriggers);
}
} // namespace deepshaft

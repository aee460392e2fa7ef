// Engine objects of one physics body: shapes by kind, rigid bodies, poses and the kinematic switch.
#include "platform/physics/PhysicsBody.h"

#include "platform/physics/BulletMath.h"

#include <btBulletDynamicsCommon.h>
#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <algorithm>

namespace deepshaft
{
namespace
{
using bullet::toBt;
using bullet::toGlm;
constexpr float kBoxMargin = 0.04f; // collision margin of boxes and cylinders, kept inside their extents
constexpr float kMinExtent = 1e-4f; // units; smallest size a scaled shape keeps
constexpr float kMinMass = 1e-3f;   // mass units; what a dynamic body gets when none was given

btQuaternion toBt(glm::quat q)
{
    return {q.x, q.y, q.z, q.w};
}
glm::quat toGlm(const btQuaternion& q)
{
    return {q.w(), q.x(), q.y(), q.z()};
}

std::unique_ptr<btCollisionShape> makeShape(const ShapeDesc& desc, glm::vec3 scale)
{
    const glm::vec3 s = glm::abs(scale);
    switch (desc.kind)
    {
    case ShapeKind::Sphere:
        return std::make_unique<btSphereShape>(std::max(desc.radius * std::max({s.x, s.y, s.z}), kMinExtent));
    case ShapeKind::Capsule:
    {
        // The engine's capsule height is the part between the caps.
        const float radius = std::max(desc.radius * std::max(s.x, s.z), kMinExtent);
        const float between = std::max(desc.height * s.y - 2.0f * radius, 0.0f);
        return std::make_unique<btCapsuleShape>(radius, between);
    }
    case ShapeKind::Box:
    case ShapeKind::Cylinder:
        break;
    }
    // Boxes and cylinders keep their margin inside their extents, so thin ones get a thin margin.
    const glm::vec3 half = glm::max(desc.size * s * 0.5f, glm::vec3(kMinExtent));
    std::unique_ptr<btConvexInternalShape> shape;
    if (desc.kind == ShapeKind::Box)
        shape = std::make_unique<btBoxShape>(toBt(half));
    else
        shape = std::make_unique<btCylinderShape>(toBt(half));
    shape->setMargin(std::min(kBoxMargin, 0.5f * std::min({half.x, half.y, half.z})));
    return shape;
}
} // namespace

PhysicsBody::PhysicsBody(BodyId id, const BodyDesc& desc) : id_(id), desc_(desc)
{
    desc_.rotation = glm::normalize(desc.rotation);
    shape_ = makeShape(desc_.shape, desc_.scale);

    switch (desc_.kind)
    {
    case BodyKind::Dynamic:
    case BodyKind::Kinematic:
    {
        motion_ = std::make_unique<btDefaultMotionState>();
        btRigidBody::btRigidBodyConstructionInfo info(0.0f, motion_.get(), shape_.get());
        auto rigid = std::make_unique<btRigidBody>(info);
        rigid_ = rigid.get();
        object_ = std::move(rigid);
        if (!desc_.useGravity)
            rigid_->setFlags(rigid_->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        kinematic_ = desc_.kind == BodyKind::Kinematic;
        if (kinematic_)
        {
            rigid_->setCollisionFlags(rigid_->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
            rigid_->setActivationState(DISABLE_DEACTIVATION);
        }
        applyMass();
        break;
    }
    case BodyKind::Static:
        object_ = std::make_unique<btCollisionObject>();
        object_->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        break;
    case BodyKind::Trigger:
        // Never asleep, so it keeps seeing what enters it.
        object_ = std::make_unique<btCollisionObject>();
        object_->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        object_->setActivationState(DISABLE_DEACTIVATION);
        break;
    case BodyKind::Character:
        object_ = std::make_unique<btCollisionObject>();
        object_->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
        object_->setActivationState(DISABLE_DEACTIVATION);
        break;
    }
    object_->setCollisionShape(shape_.get());
    object_->setUserPointer(this);
    object_->setUserIndex(static_cast<int>(id_)); // lets queries name the body without this class
    applyTransform();
    object_->setInterpolationWorldTransform(object_->getWorldTransform());
}

PhysicsBody::~PhysicsBody() = default;

PhysicsBody* PhysicsBody::of(const btCollisionObject* object)
{
    return object == nullptr ? nullptr : static_cast<PhysicsBody*>(object->getUserPointer());
}

void PhysicsBody::setPose(glm::vec3 position, glm::quat rotation, glm::vec3 scale)
{
    const bool rescaled = scale != desc_.scale;
    desc_.position = position;
    desc_.rotation = glm::normalize(rotation);
    desc_.scale = scale;
    if (rescaled)
    {
        std::unique_ptr<btCollisionShape> shape = makeShape(desc_.shape, scale);
        object_->setCollisionShape(shape.get());
        shape_ = std::move(shape);
        if (rigid_ != nullptr)
            applyMass();
    }

    // A kinematic body keeps its previous place as the start of this step's motion, so what it pushes
    // sees its speed; anything else simply appears at the new place.
    applyTransform();
    if (rigid_ == nullptr || !kinematic_)
        object_->setInterpolationWorldTransform(object_->getWorldTransform());
    if (rigid_ != nullptr && !kinematic_)
        rigid_->activate(true);
}

glm::vec3 PhysicsBody::position() const
{
    if (rigid_ == nullptr || kinematic_)
        return desc_.position;
    const btTransform& transform = object_->getWorldTransform();
    return toGlm(transform.getOrigin()) - toGlm(transform.getRotation()) * centreOffset();
}

glm::quat PhysicsBody::rotation() const
{
    if (rigid_ == nullptr || kinematic_)
        return desc_.rotation;
    return glm::normalize(toGlm(object_->getWorldTransform().getRotation()));
}

glm::vec3 PhysicsBody::centre() const
{
    return toGlm(object_->getWorldTransform().getOrigin());
}

void PhysicsBody::moveBy(glm::vec3 delta)
{
    desc_.position += delta;
    applyTransform();
}

void PhysicsBody::setKinematic(bool kinematic)
{
    if (rigid_ == nullptr || kinematic_ == kinematic)
        return;
    if (kinematic)
    {
        // Freeze where it is now: the pose becomes the owner's to drive, and nothing carries it on.
        desc_.position = position();
        desc_.rotation = rotation();
        kinematic_ = true;
        rigid_->setCollisionFlags(rigid_->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        rigid_->setLinearVelocity({0.0f, 0.0f, 0.0f});
        rigid_->setAngularVelocity({0.0f, 0.0f, 0.0f});
        rigid_->forceActivationState(DISABLE_DEACTIVATION);
        applyTransform();
        rigid_->setInterpolationWorldTransform(rigid_->getWorldTransform());
    }
    else
    {
        kinematic_ = false;
        rigid_->setCollisionFlags(rigid_->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        rigid_->forceActivationState(ACTIVE_TAG);
    }
    applyMass();
}

void PhysicsBody::setVelocity(glm::vec3 velocity)
{
    if (rigid_ == nullptr || kinematic_)
        return;
    rigid_->setLinearVelocity(toBt(velocity));
    rigid_->activate(true);
}

glm::vec3 PhysicsBody::velocity() const
{
    return rigid_ == nullptr ? glm::vec3(0.0f) : toGlm(rigid_->getLinearVelocity());
}

void PhysicsBody::setGravity(glm::vec3 gravity)
{
    if (rigid_ == nullptr || kinematic_ || !desc_.useGravity)
        return;
    rigid_->setGravity(toBt(gravity));
    rigid_->activate(true);
}

void PhysicsBody::wake()
{
    if (rigid_ != nullptr && !kinematic_)
        rigid_->activate(true);
}

glm::vec3 PhysicsBody::centreOffset() const
{
    return desc_.shape.center * desc_.scale;
}

void PhysicsBody::applyTransform()
{
    // The engine places a shape by its centre, which sits `center` (scaled, rotated) from the origin.
    const btTransform transform(toBt(desc_.rotation), toBt(desc_.position + desc_.rotation * centreOffset()));
    object_->setWorldTransform(transform);
    if (motion_ != nullptr)
        motion_->setWorldTransform(transform);
}

void PhysicsBody::applyMass()
{
    const float mass = kinematic_ ? 0.0f : std::max(desc_.mass, kMinMass);
    btVector3 inertia(0.0f, 0.0f, 0.0f);
    if (mass > 0.0f)
        shape_->calculateLocalInertia(mass, inertia);
    rigid_->setMassProps(mass, inertia);
    rigid_->updateInertiaTensor();
}
} // namespace deepshaft

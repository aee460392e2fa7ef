/*
 * Keeps an object's local pose and derives its world pose lazily from the parent chain. Accepted
 * setters change only local values, converting world input through the parent, then call
 * markStale, which flags the cached world values of this transform and its descendants. Getters
 * that need the cache call refresh, which brings the ancestors up to date first. Setters drop
 * non-finite input and leave the pose as it was.
 */
#include "platform/core/Transform.h"

#include "platform/core/Assert.h"
#include "platform/core/MathUtil.h"
#include "platform/core/ObjectNode.h"

#include <cmath>

namespace deepshaft
{
namespace
{
bool finite(glm::vec3 v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The dot product is the squared length, so quaternions of length up to about 1e-6 are refused as
// too short to normalise dependably.
bool finite(const glm::quat& q)
{
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w) &&
           glm::dot(q, q) > 1e-12f;
}

// Null covers both a transform without a node and a root object; callers then treat local values
// as world values.
const Transform* parentTransform(const ObjectNode* node)
{
    return node != nullptr && node->parent != nullptr ? &node->parent->transform : nullptr;
}
} // namespace

glm::vec3 Transform::localEulerAngles() const
{
    // Only the quaternion is stored, so the angles may differ from those set while naming the same
    // rotation.
    return toEulerDegrees(localRotation_);
}

void Transform::setLocalPosition(glm::vec3 position)
{
    // A pose that is not a number would spread to physics and the camera: refuse it and keep the last one.
    DS_ASSERT(finite(position), "position must be finite");
    if (!finite(position))
        return;
    localPosition_ = position;
    markStale();
}

void Transform::setLocalRotation(glm::quat rotation)
{
    DS_ASSERT(finite(rotation), "rotation must be a finite, non-zero quaternion");
    if (!finite(rotation))
        return;
    localRotation_ = glm::normalize(rotation);
    markStale();
}

void Transform::setLocalEulerAngles(glm::vec3 degrees)
{
    setLocalRotation(eulerDegrees(degrees));
}

void Transform::setLocalScale(glm::vec3 scale)
{
    DS_ASSERT(finite(scale), "scale must be finite");
    if (!finite(scale))
        return;
    localScale_ = scale;
    markStale();
}

void Transform::markStale()
{
    if (stale_)
        return;
    stale_ = true;
    if (node_ != nullptr)
        for (ObjectNode* child : node_->children)
            child->transform.markStale();
}

void Transform::refresh() const
{
    if (!stale_)
        return;
    // Scaling the rotation's columns and then setting the translation column gives translation *
    // rotation * scale, so scale acts first, along the object's own axes.
    glm::mat4 local = glm::mat4_cast(localRotation_);
    local[0] *= localScale_.x;
    local[1] *= localScale_.y;
    local[2] *= localScale_.z;
    local[3] = glm::vec4(localPosition_, 1.0f);
    const Transform* parent = parentTransform(node_);
    if (parent == nullptr)
    {
        worldMatrix_ = local;
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
    }
    else
    {
        // Recursion ends at the first fresh ancestor or the root. Refreshing the parent before
        // clearing stale_ keeps every ancestor of a fresh transform fresh, which markStale relies
        // on to stop early.
        parent->refresh();
        worldMatrix_ = parent->worldMatrix_ * local;
        worldRotation_ = glm::normalize(parent->worldRotation_ * localRotation_);
        worldScale_ = parent->worldScale_ * localScale_;
    }
    stale_ = false;
}

glm::vec3 Transform::worldPosition() const
{
    const Transform* parent = parentTransform(node_);
    if (parent == nullptr)
        return localPosition_;
    // Needs only the parent's matrix, so this transform's own cache may stay stale.
    return glm::vec3(parent->worldMatrix() * glm::vec4(localPosition_, 1.0f));
}

glm::quat Transform::worldRotation() const
{
    refresh();
    return worldRotation_;
}

glm::vec3 Transform::worldScale() const
{
    refresh();
    return worldScale_;
}

glm::mat4 Transform::worldMatrix() const
{
    refresh();
    return worldMatrix_;
}

void Transform::setWorldPosition(glm::vec3 position)
{
    DS_ASSERT(finite(position), "position must be finite");
    if (!finite(position))
        return;
    const Transform* parent = parentTransform(node_);
    if (parent == nullptr)
        localPosition_ = position;
    else
        localPosition_ = glm::vec3(glm::inverse(parent->worldMatrix()) * glm::vec4(position, 1.0f));
    markStale();
}

void Transform::setWorldRotation(glm::quat rotation)
{
    DS_ASSERT(finite(rotation), "rotation must be a finite, non-zero quaternion");
    if (!finite(rotation))
        return;
    const Transform* parent = parentTransform(node_);
    rotation = glm::normalize(rotation);
    // World rotation is parent * local, so the parent's inverse goes on the left.
    localRotation_ = parent == nullptr ? rotation : glm::normalize(glm::inverse(parent->worldRotation()) * rotation);
    markStale();
}

void Transform::setWorldPose(glm::vec3 position, glm::quat rotation)
{
    setWorldRotation(rotation);
    setWorldPosition(position);
}

glm::vec3 Transform::forward() const
{
    return worldRotation() * glm::vec3(0.0f, 0.0f, 1.0f);
}

glm::vec3 Transform::right() const
{
    return worldRotation() * glm::vec3(1.0f, 0.0f, 0.0f);
}

glm::vec3 Transform::up() const
{
    return worldRotation() * glm::vec3(0.0f, 1.0f, 0.0f);
}

void Transform::moveAlongOwnAxes(glm::vec3 displacement)
{
    moveInWorld(worldRotation() * displacement);
}

void Transform::moveInWorld(glm::vec3 displacement)
{
    setWorldPosition(worldPosition() + displacement);
}

void Transform::rotateAboutOwnAxes(glm::vec3 degrees)
{
    // Multiplying on the right turns about the object's own axes; on the left it would use the
    // parent's.
    setLocalRotation(localRotation_ * eulerDegrees(degrees));
}

void Transform::rotateAround(glm::vec3 point, glm::vec3 axis, float degrees)
{
    const glm::quat turn = angleAxisDegrees(degrees, axis);
    // Both new values are computed from the old pose before setWorldPose changes anything.
    const glm::vec3 position = point + turn * (worldPosition() - point);
    setWorldPose(position, turn * worldRotation());
}
} // namespace deepshaft

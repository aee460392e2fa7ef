/*
 * Leads from a component back to its object and scene through the node that bind() stored;
 * object() tolerates a missing or destroyed node, scene() requires one.
 */
#include "platform/core/Component.h"

#include "platform/core/Assert.h"
#include "platform/core/ObjectNode.h"
#include "platform/core/SceneObject.h"

namespace deepshaft
{
SceneObject Component::object() const
{
    if (node_ == nullptr || node_->destroyed)
        return SceneObject();
    return SceneObject(node_->shared_from_this());
}

Scene& Component::scene() const
{
    DS_ASSERT(node_ != nullptr, "component used before it was added to an object");
    return *node_->scene;
}
} // namespace deepshaft

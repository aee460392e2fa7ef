/*
 * Each call resolves the handle's weak pointer afresh through `node()` and then reads or changes
 * the object's node, or falls back to a default when there is none. Changes to name, tag, active
 * state and parent follow one order: save the old value, write the node, then pass the old value
 * to the scene so its own records can follow. Layer and kind are plain writes that the scene is
 * not told about.
 */
#include "platform/core/SceneObject.h"

#include "platform/core/ObjectNode.h"
#include "platform/core/Scene.h"

#include <algorithm>

namespace deepshaft
{
namespace
{
// Needs static lifetime because `name()` and `tag()` return references to it.
const std::string kNoText;

// A detached transform that absorbs changes made through a handle to a destroyed object.
Transform& deadTransform()
{
    static Transform dead(nullptr);
    // Reset on each call, so what was written through one dead handle is not read back through the
    // next.
    dead = Transform(nullptr);
    return dead;
}
} // namespace

ObjectNode* SceneObject::node() const
{
    // The temporary lock ends with this statement, so the raw pointer relies on the scene's owning
    // list, which keeps a destroyed node until frame end; the flag check hides it before then.
    ObjectNode* n = node_.lock().get();
    return n != nullptr && !n->destroyed ? n : nullptr;
}

bool SceneObject::alive() const
{
    return node() != nullptr;
}

bool SceneObject::isTemplate() const
{
    ObjectNode* n = node();
    return n != nullptr && n->isTemplate;
}

Scene* SceneObject::scene() const
{
    ObjectNode* n = node();
    return n != nullptr ? n->scene : nullptr;
}

const std::string& SceneObject::name() const
{
    ObjectNode* n = node();
    return n != nullptr ? n->name : kNoText;
}

void SceneObject::setName(const std::string& name)
{
    ObjectNode* n = node();
    if (n == nullptr || n->name == name)
        return;
    const std::string old = n->name;
    n->name = name;
    n->scene->renamed(n, old);
}

const std::string& SceneObject::tag() const
{
    ObjectNode* n = node();
    return n != nullptr ? n->tag : kNoText;
}

int SceneObject::kind() const
{
    ObjectNode* n = node();
    return n != nullptr ? n->kind : 0;
}

void SceneObject::setTag(const std::string& tag, int kind)
{
    ObjectNode* n = node();
    if (n == nullptr)
        return;
    // Set before the equality check, so the same tag with a new kind still updates the kind.
    n->kind = kind;
    if (n->tag == tag)
        return;
    const std::string old = n->tag;
    n->tag = tag;
    n->scene->retagged(n, old);
}

int SceneObject::layer() const
{
    ObjectNode* n = node();
    return n != nullptr ? n->layer : 0;
}

void SceneObject::setLayer(int layer)
{
    if (ObjectNode* n = node())
        n->layer = layer;
}

bool SceneObject::activeSelf() const
{
    ObjectNode* n = node();
    return n != nullptr && n->activeSelf;
}

bool SceneObject::activeInHierarchy() const
{
    ObjectNode* n = node();
    return n != nullptr && n->activeInHierarchy();
}

void SceneObject::setActive(bool active)
{
    ObjectNode* n = node();
    if (n == nullptr || n->activeSelf == active)
        return;
    // Must be read before the flag flips, or the scene could not tell whether the effective state
    // changed.
    const bool wasActive = n->activeInHierarchy();
    n->activeSelf = active;
    n->scene->activeChanged(n, wasActive);
}

Transform& SceneObject::transform() const
{
    ObjectNode* n = node();
    return n != nullptr ? n->transform : deadTransform();
}

SceneObject SceneObject::parent() const
{
    ObjectNode* n = node();
    if (n == nullptr || n->parent == nullptr)
        return SceneObject();
    return SceneObject(n->parent->shared_from_this());
}

// An empty or dead `newParent` makes the object a root. The object goes last among its new
// siblings.
void SceneObject::setParent(SceneObject newParent, bool keepWorldPose) const
{
    ObjectNode* n = node();
    ObjectNode* p = newParent.node();
    if (n == nullptr || n->parent == p)
        return;
    // Refuse cycles: the new parent may not be this object or one of its descendants.
    for (ObjectNode* up = p; up != nullptr; up = up->parent)
        if (up == n)
            return;
    // Read while the old parent chain still stands. An unscaled, unrotated parent at x = 2 with a
    // child at local 3 gives world 5, which becomes local 5 on detaching; without `keepWorldPose`
    // it stays local 3.
    const glm::vec3 position = n->transform.worldPosition();
    const glm::quat rotation = n->transform.worldRotation();
    ObjectNode* old = n->parent;
    if (old != nullptr)
        old->children.erase(std::find(old->children.begin(), old->children.end(), n));
    n->parent = p;
    if (p != nullptr)
        p->children.push_back(n);
    n->transform.parentChanged();
    n->scene->reparented(n, old);
    if (keepWorldPose)
        n->transform.setWorldPose(position, rotation);
}

int SceneObject::childCount() const
{
    ObjectNode* n = node();
    return n != nullptr ? static_cast<int>(n->children.size()) : 0;
}

SceneObject SceneObject::child(int index) const
{
    ObjectNode* n = node();
    if (n == nullptr || index < 0 || index >= static_cast<int>(n->children.size()))
        return SceneObject();
    return SceneObject(n->children[static_cast<std::size_t>(index)]->shared_from_this());
}

// Searches linearly; 0 can mean either first place or no object.
int SceneObject::siblingIndex() const
{
    ObjectNode* n = node();
    if (n == nullptr)
        return 0;
    const std::vector<ObjectNode*>& siblings = n->parent != nullptr ? n->parent->children : n->scene->rootNodes();
    auto it = std::find(siblings.begin(), siblings.end(), n);
    return it != siblings.end() ? static_cast<int>(it - siblings.begin()) : 0;
}

// Looks at direct children only; the first match in child order wins.
SceneObject SceneObject::findChild(const std::string& name) const
{
    ObjectNode* n = node();
    if (n == nullptr)
        return SceneObject();
    for (ObjectNode* c : n->children)
        if (c->name == name)
            return SceneObject(c->shared_from_this());
    return SceneObject();
}

const std::vector<std::unique_ptr<Component>>* SceneObject::allComponents() const
{
    ObjectNode* n = node();
    return n != nullptr ? &n->components : nullptr;
}
} // namespace deepshaft

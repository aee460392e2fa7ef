// A handle to an object of the scene. A handle to a destroyed object (or an empty one) counts as none:
// `alive()` is false, queries give defaults and changes do nothing.
#pragma once
#include "platform/core/Transform.h"

#include <memory>
#include <string>
#include <vector>

namespace deepshaft
{
struct ObjectNode;
class Component;
class Scene;

class SceneObject
{
  public:
    SceneObject() = default;
    explicit SceneObject(const std::shared_ptr<ObjectNode>& node) : node_(node) {}

    bool alive() const;
    explicit operator bool() const { return alive(); }
    bool operator==(const SceneObject& other) const { return node() == other.node(); }

    const std::string& name() const;
    void setName(const std::string& name);
    const std::string& tag() const;
    // `kind` is the tag's place in the game's list of tags, as the scene loader reads it (0 without a list).
    void setTag(const std::string& tag, int kind = 0);
    int kind() const;
    int layer() const;
    void setLayer(int layer);

    bool activeSelf() const;
    bool activeInHierarchy() const;
    void setActive(bool active);

    Transform& transform() const;

    SceneObject parent() const;
    // Re-parents; with keepWorldPose the world position and rotation stay as they were.
    void setParent(SceneObject parent, bool keepWorldPose = true) const;
    void detachFromParent(bool keepWorldPose = true) const { setParent(SceneObject(), keepWorldPose); }
    int childCount() const;
    SceneObject child(int index) const; // none when out of range
    int siblingIndex() const;           // place among its parent's children (or among the scene roots)
    SceneObject findChild(const std::string& name) const;

    // Components in the order they were added.
    template <class T> T* component() const;
    template <class T> std::vector<T*> components() const;
    const std::vector<std::unique_ptr<Component>>* allComponents() const;

    Scene* scene() const;
    ObjectNode* node() const; // null for none
    bool isTemplate() const;

  private:
    std::weak_ptr<ObjectNode> node_;
};
} // namespace deepshaft

#include "platform/core/ObjectNode.h"

namespace deepshaft
{
template <class T> T* SceneObject::component() const
{
    const ObjectNode* n = node();
    return n != nullptr ? n->component<T>() : nullptr;
}

template <class T> std::vector<T*> SceneObject::components() const
{
    std::vector<T*> found;
    if (ObjectNode* n = node())
        for (const auto& c : n->components)
            if (auto* typed = dynamic_cast<T*>(c.get()))
                found.push_back(typed);
    return found;
}
} // namespace deepshaft

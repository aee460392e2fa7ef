// The engine's record of one scene object. Game code never touches it directly: it holds
// SceneObject handles, which count a destroyed node as none.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Transform.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace deepshaft
{
class Scene;

struct ObjectNode : std::enable_shared_from_this<ObjectNode>
{
    explicit ObjectNode(Scene* owner) : scene(owner), transform(this) {}

    Scene* scene;
    std::uint64_t serial = 0; // creation order within the process
    std::string name;
    std::string tag = "Untagged";
    int kind = 0; // the tag's place in the game's list of tags (ComponentRegistry::setTags); 0 outside it
    int layer = 0;
    bool activeSelf = true;
    bool destroyed = false;
    bool survivesLoad = false;
    bool isTemplate = false; // a stored template: never live, only copied
    Transform transform;
    ObjectNode* parent = nullptr;
    std::vector<ObjectNode*> children;
    std::vector<std::unique_ptr<Component>> components;

    bool activeInHierarchy() const
    {
        for (const ObjectNode* n = this; n != nullptr; n = n->parent)
            if (!n->activeSelf)
                return false;
        return true;
    }

    // The first component of class T, or null.
    template <class T> T* component() const
    {
        for (const auto& c : components)
            if (auto* typed = dynamic_cast<T*>(c.get()))
                return typed;
        return nullptr;
    }
};
} // namespace deepshaft

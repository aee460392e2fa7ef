// Base of everything attached to a scene object: platform components (colliders, renderers, widgets)
// and the game's behaviours. The object owns its components; they end with it.
#pragma once
#include <memory>
#include <string>

// Declares a component class's scene-data name, spelled once from the class name itself:
// `typeName()` and the registry (`ComponentRegistry::add<T>()`) both read it.
#define DS_COMPONENT_NAME(Class)                                                                                       \
    using NamedClass = Class;                                                                                          \
    static constexpr const char* kTypeName = #Class;                                                                   \
    const char* typeName() const override                                                                              \
    {                                                                                                                  \
        return kTypeName;                                                                                              \
    }

namespace deepshaft
{
class Scene;
class SceneObject;
struct ObjectNode;

class Component
{
  public:
    virtual ~Component() = default;

    SceneObject object() const;
    Scene& scene() const;
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    // The class name scene data uses for this component (declared with DS_COMPONENT_NAME).
    virtual const char* typeName() const = 0;

    // Whether the component takes pointer events on its object: a press on a widget goes to the nearest
    // object, from the one hit up through its ancestors, with a part that does.
    virtual bool takesPointers() const { return false; }

    // Called by the engine when the component joins a live scene object, after its fields are set
    // (platform components register with their system here).
    virtual void onAttach() {}
    // Called by the engine when the component's object is destroyed.
    virtual void onDetach() {}

    // Engine use: binds the component to its object; `attached` once it has joined its systems.
    void bind(ObjectNode* node) { node_ = node; }
    ObjectNode* boundNode() const { return node_; }
    bool attached = false;

  private:
    ObjectNode* node_ = nullptr;
    bool enabled_ = true;
};
} // namespace deepshaft

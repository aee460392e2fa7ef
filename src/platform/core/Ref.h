// A reference from scene data to a component on another object (a slider, a joystick, a behaviour).
// It counts as none once that object has been destroyed.
#pragma once
#include "platform/core/FieldTraits.h"
#include "platform/core/SceneObject.h"

namespace deepshaft
{
struct RefBase
{
    SceneObject object;
    Component* component = nullptr;
};

template <class T> struct Ref : RefBase
{
    T* get() const { return object.alive() ? static_cast<T*>(component) : nullptr; }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    void set(T* target)
    {
        component = target;
        object = target != nullptr ? target->object() : SceneObject();
    }
};

template <class C> struct FieldTraits<Ref<C>>
{
    static constexpr FieldKind kind = FieldKind::ComponentRef;
};
} // namespace deepshaft

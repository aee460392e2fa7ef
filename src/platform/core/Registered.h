// The one live instance of a class that the game reaches from anywhere (`GameManager::instance`). It reads
// as a plain pointer, and counts as none once the instance's object has been destroyed, so no caller has
// to check for life itself.
#pragma once
#include "platform/core/SceneObject.h"

namespace deepshaft
{
template <class T> class Registered
{
  public:
    // The instance, or null when none registered or its object is gone.
    T* get() const { return object_.alive() ? component_ : nullptr; }
    operator T*() const { return get(); }
    T* operator->() const { return get(); }

    Registered& operator=(T* component)
    {
        set(component);
        return *this;
    }
    void set(T* component)
    {
        component_ = component;
        object_ = component != nullptr ? component->object() : SceneObject();
    }

  private:
    T* component_ = nullptr;
    SceneObject object_; // the instance's object; its end ends the registration
};
} // namespace deepshaft

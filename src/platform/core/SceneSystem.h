// How platform systems (physics, render state, UI, audio, adverts, files) hang off a scene without core
// knowing them: each system type gets a slot number the first time it is named, and a scene keeps one
// pointer per slot. platform/runtime fills the slots; components and behaviours read them through
// `scene().system<T>()`.
#pragma once
#include <atomic>
#include <cstddef>
#include <type_traits>

namespace deepshaft
{
// Base of the systems a scene owns, so it can end them after its objects have left them.
class SceneSystem
{
  public:
    virtual ~SceneSystem() = default;
};

namespace detail
{
inline std::size_t nextSystemSlot()
{
    static std::atomic<std::size_t> next{0};
    return next++;
}

template <class T> std::size_t slotOf()
{
    static const std::size_t slot = nextSystemSlot();
    return slot;
}
} // namespace detail

// The slot of a system type: fixed for the run, the same in every scene; `const T` shares T's slot.
template <class T> std::size_t systemSlot()
{
    return detail::slotOf<std::remove_cv_t<T>>();
}
} // namespace deepshaft

#include "platform/core/Binding.h"

#include "platform/core/Component.h"

namespace deepshaft
{
void invokeBindings(const std::vector<Binding>& bindings, const BindingObserver& observer)
{
    // Copy first: an operation may reload the scene or destroy the control that holds the list.
    const std::vector<Binding> calls = bindings;
    for (const Binding& b : calls)
    {
        const auto* components = b.target.allComponents();
        if (components == nullptr || !b.call)
            continue;
        for (const auto& c : *components)
            if (b.className == c->typeName())
            {
                if (observer)
                    observer(b);
                b.call(*c);
                break;
            }
    }
}
} // namespace deepshaft

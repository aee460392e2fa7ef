/*
 * Looks animation parameters up with find, so a name that was never set reads as false or 0 and
 * adds no map entry.
 */
#include "platform/render/Animator.h"

#include "platform/core/ComponentSchema.h"

namespace deepshaft
{
void Animator::describe(ComponentSchema<Animator>& /*schema*/) {}

bool Animator::getBool(const std::string& name) const
{
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

int Animator::triggerCount(const std::string& name) const
{
    auto it = triggers_.find(name);
    return it != triggers_.end() ? it->second : 0;
}
} // namespace deepshaft

// The character's animation parameters: named booleans and triggers set by the game. The renderer
// poses the character model from them (idle, run, jump, the death fall).
#pragma once
#include "platform/core/Component.h"

#include <map>
#include <string>

namespace deepshaft
{
template <class T> class ComponentSchema;

class Animator final : public Component
{
  public:
    static void describe(ComponentSchema<Animator>& schema);
    DS_COMPONENT_NAME(Animator)

    void setBool(const std::string& name, bool value) { bools_[name] = value; }
    bool getBool(const std::string& name) const;
    void setTrigger(const std::string& name) { ++triggers_[name]; }
    // How many times a trigger has fired since the object was created.
    int triggerCount(const std::string& name) const;

  private:
    std::map<std::string, bool> bools_;
    std::map<std::string, int> triggers_;
};
} // namespace deepshaft

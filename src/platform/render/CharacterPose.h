// Which part of an animated character the renderer poses and which animation parameters drive it. It sits
// beside the Animator; an animated object without one is posed with these defaults.
#pragma once
#include "platform/core/Component.h"

#include <string>

namespace deepshaft
{
template <class T> class ComponentSchema;

class CharacterPose final : public Component
{
  public:
    static void describe(ComponentSchema<CharacterPose>& schema);
    DS_COMPONENT_NAME(CharacterPose)

    std::string holder = "CharacterHolder";     // child that takes the pose; the object itself when it has none
    std::string runningParameter = "isRunning"; // bool: the run cycle (a bob and a forward lean)
    std::string jumpingParameter = "isJumping"; // bool: the tuck
    std::string deathTrigger = "Death";         // trigger: the fall onto the back
};
} // namespace deepshaft

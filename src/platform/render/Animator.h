// The character's animation parameters: named booleans and triggers set by the game. The renderer
// poses the character model from them (idle, run, jump, the death fall); the pose moves on once per
// frame in the engine's frame step while the object is shown, and starts afresh when it is shown again.
#pragma once
#include "platform/core/Component.h"
#include "platform/render/PoseBlend.h"

#include <map>
#include <string>

namespace deepshaft
{
class CharacterPose;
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

    // The pose the character is drawn in now. Before its first step (or while hidden) it stands, or lies
    // fallen when it has already died.
    PoseBlend pose() const;
    // The names of the holder and the parameters: the CharacterPose beside it, or the defaults.
    const CharacterPose& names() const;

    // Engine use: moves the pose on by a frame of game time while the animator is on and its object shown,
    // and forgets it otherwise.
    void advancePose(float dt);
    void onAttach() override;
    void onDetach() override;

  private:
    std::map<std::string, bool> bools_;
    std::map<std::string, int> triggers_;
    PoseBlend pose_;
    int deathsSeen_ = 0;  // death triggers counted into the pose
    bool posing_ = false; // the pose is moving on (shown since its last start)
};
} // namespace deepshaft

// The level banner: entering a level shows its number and name ("Level 4: Crystal grotto") in a banner
// slot of its own for about two seconds, with a short sound while sound is on. It reads the character's
// height against the levels' heights and changes nothing the rules do.
#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/SceneObject.h"

#include <string>

namespace deepshaft
{
template <class T> class ComponentSchema;

class LevelAnnouncer final : public Behaviour
{
  public:
    static void describe(ComponentSchema<LevelAnnouncer>& schema);
    DS_COMPONENT_NAME(LevelAnnouncer)
    int executionOrder() const override { return 50; } // after the player's own frame

    SceneObject banner;   // shown while announcing
    SceneObject text;     // its label, a Text
    std::string names;    // the thirteen levels' names in order, comma separated
    float seconds = 2.0f; // how long the banner shows, real time
    std::string sound = "LevelEnter";

    void onStart() override;
    void onFrame() override;

    // The banner's line for level n (1 to 13); "Level n" alone when the names give none for it.
    static std::string lineFor(int level, const std::string& names);

  private:
    int announced_ = 0; // the deepest level announced in this run
    float showing_ = 0.0f;
};
} // namespace deepshaft

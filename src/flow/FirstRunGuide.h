// The first-run guide: coach marks shown until the player has done each thing once, remembered in the
// settings (`guidesSeen`) so a later run, or a later start, does not show them again.
//   "stick"  a thumb on the stick, while the run waits for its first move;
//   "jump"   "Jump" at the jump button, once the character moves, until its first jump;
//   "pad1".."pad3"  "Step on green to refill G" (blue, yellow) over the nearest pad of that colour in
//            view, until that colour first charges.
// While any pad guide is still to come, the meters show their words beside their letters.
#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

#include <array>
#include <string>
#include <vector>

namespace deepshaft
{
template <class T> class ComponentSchema;
class Text;

class FirstRunGuide final : public Behaviour
{
  public:
    static void describe(ComponentSchema<FirstRunGuide>& schema);
    DS_COMPONENT_NAME(FirstRunGuide)
    // After the player's step and the camera's placement: marks follow this frame's view.
    int executionOrder() const override { return 130; }

    SceneObject stickMark;                  // shown over the stick
    SceneObject jumpMark;                   // shown by the jump button
    Ref<Text> padMark;                      // the pad line, on a widget anchored at the canvas's lower left
    std::vector<SceneObject> chargeBanners; // the three "Charging ..." banners: a colour has charged
    std::vector<SceneObject> meterWords;    // words beside the meters' letters
    float padRange = 60.0f;                 // a pad farther than this from the character gets no mark
    float padLift = 70.0f;                  // reference pixels the pad line sits above the pad

    void onStart() override;
    void onAfterFrame() override;

    // Whether the player has done a guide's thing (its name is in the settings).
    bool seen(const std::string& guide) const;

  private:
    void markSeen(const std::string& guide);
    void placePadMark(bool playing);
    static void show(SceneObject o, bool shown);

    std::array<std::vector<SceneObject>, 3> pads_; // each colour's pads
};
} // namespace deepshaft

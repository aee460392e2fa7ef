// Motes in a meter's colour flow from the pad the character charges on up to that meter's bar, so a player
// sees where a pad's charge goes. Only the drawing: the meters charge as the player's rules say, and the
// motes follow from what the meters do (a meter charging and not yet full), never the other way round.
#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/SceneObject.h"

#include <glm/glm.hpp>

#include <array>
#include <vector>

namespace deepshaft
{
template <class T> class ComponentSchema;

class PadChargeFlow final : public Behaviour
{
  public:
    static void describe(ComponentSchema<PadChargeFlow>& schema);
    DS_COMPONENT_NAME(PadChargeFlow)
    // After the camera's placement and the drawn view's, so the motes start where this frame shows the pad.
    int executionOrder() const override { return 120; }

    std::vector<SceneObject> motes;   // small images on the canvas anchored at its lower left, flown in turn
    std::vector<SceneObject> targets; // where each resource meter's motes go: its icon by the bar
    float perSecond = 10.0f;          // motes sent a second to each charging meter
    float flightSeconds = 0.65f;      // from the pad to the meter
    float bow = 140.0f;               // reference pixels the path swings out sideways at its middle
    float startSize = 30.0f;          // reference pixels across as a mote leaves the pad
    float endSize = 14.0f;            // and as it reaches the meter

    void onStart() override;
    void onAfterFrame() override;

    // Where a mote is at `t` (0 at the pad, 1 at the meter) on its way from `from` to `to`, screen pixels:
    // slow off the pad, quick into the meter, swung out by `bow` to the path's side.
    static glm::vec2 along(glm::vec2 from, glm::vec2 to, float t, float bow);

    // Motes sent to each meter since the start, and those in flight now, for checks.
    int sent(int meter) const { return sent_[static_cast<std::size_t>(meter)]; }
    int inFlight() const { return static_cast<int>(flights_.size()); }

  private:
    struct Flight
    {
        int meter;
        glm::vec3 from; // the pad's point in the world when the mote left it
        float age;
        float side; // -1 or 1: which way its path bows
    };
    void hideAll();
    SceneObject nearestPad(int meter, glm::vec3 to) const;

    std::vector<Flight> flights_;
    std::array<SceneObject, 3> pads_; // the pad each meter is charging from
    std::array<bool, 3> charging_{};  // as last frame
    std::array<float, 3> owed_{};     // fractions of a mote not yet sent
    std::array<int, 3> sent_{};
    std::vector<glm::vec4> colours_; // each target's own colour
};
} // namespace deepshaft

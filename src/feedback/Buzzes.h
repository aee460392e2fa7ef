// What the hand feels: a short buzz on a hard landing and a long one at the death, on devices with a
// motor and while the player's vibration switch is on (the haptics service keeps that switch).
#pragma once
#include "platform/core/Behaviour.h"

namespace deepshaft
{
template <class T> class ComponentSchema;

class Buzzes final : public Behaviour
{
  public:
    static void describe(ComponentSchema<Buzzes>& schema);
    DS_COMPONENT_NAME(Buzzes)
    // After the landing's own step, which counts the hard landings.
    int executionOrder() const override { return 115; }

    int landingMilliseconds = 35;
    int deathMilliseconds = 400;

    void onStart() override;
    void onFrame() override;

  private:
    int hardLandingsSeen_ = 0;
    bool dead_ = false;
};
} // namespace deepshaft

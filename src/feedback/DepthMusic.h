// The music: one loop for each depth band, chosen by how deep the run has gone (the menus play the
// surface loop), mixed under the effects. The sound switch's global pause silences it with the rest.
#pragma once
#include "platform/core/Behaviour.h"

#include <vector>

namespace deepshaft
{
template <class T> class ComponentSchema;

class DepthMusic final : public Behaviour
{
  public:
    static void describe(ComponentSchema<DepthMusic>& schema);
    DS_COMPONENT_NAME(DepthMusic)
    int executionOrder() const override { return 50; }

    std::vector<float> bandDepths{3.5f, 7.0f, 10.0f}; // km where the second, third and fourth loops begin
    float volume = 0.3f;

    void onFrame() override;

    // The band (0 based) of a depth in kilometres below the start.
    int bandAt(float depthKm) const;

  private:
    int playing_ = -1;
};
} // namespace deepshaft

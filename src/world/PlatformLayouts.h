// A shaft platform's layouts, one for above the first level and one for each level: the one for the depth the
// platform sits at is shown, the others are hidden. It is chosen again whenever the platform has been sent
// down (the character has just left it, so the floor never changes under the character's feet), and the
// platform's stand spot moves to the chosen layout's.
#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/SceneObject.h"

#include <vector>

namespace deepshaft
{
template <class T> class ComponentSchema;

class PlatformLayouts final : public Behaviour
{
  public:
    static void describe(ComponentSchema<PlatformLayouts>& schema);
    DS_COMPONENT_NAME(PlatformLayouts)

    // Entry 0 is shown above the first level's height, entry n from level n's height down; a level with no
    // entry of its own keeps the deepest one given.
    std::vector<SceneObject> layouts;
    std::vector<float> levelHeights; // world heights, top first, below which each level's layout is taken
    SceneObject standSpot;           // moved to the chosen layout's child "<layout>Stand"

    // The layout for a platform whose main slab is at this height.
    int layoutFor(float height) const;

    void onStart() override;
    void onAfterFrame() override;

  private:
    void show(int index);

    int shown_ = -1;
    float placedAt_ = 0.0f; // the height the layout was chosen for
};
} // namespace deepshaft

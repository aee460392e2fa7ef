// A soft blob shadow under its object: a dark disc on the first walkable surface straight below it, fading and
// widening with the height over it. The qualities without a shadow map draw it (under the character it marks
// where a fall lands); it shows nothing of the rules and changes none of them.
#pragma once
#include "platform/core/Component.h"

#include <string>

namespace deepshaft
{
template <class T> class ComponentSchema;

class BlobShadow final : public Component
{
  public:
    static void describe(ComponentSchema<BlobShadow>& schema);
    DS_COMPONENT_NAME(BlobShadow)

    float radius = 0.6f;                  // world units, on the surface right under the object
    float strength = 0.55f;               // darkness at the centre there, 0..1
    float reach = 40.0f;                  // world units below the object where the blob has faded away
    float rayStart = 0.5f;                // the ray starts this far above the object, so a surface at its feet is found
    std::string surfaceLayer = "Surface"; // the layer the blob falls on

    // Engine use: joins and leaves the scene's render state.
    void onAttach() override;
    void onDetach() override;
};
} // namespace deepshaft

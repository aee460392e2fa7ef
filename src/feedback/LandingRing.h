// A ring of dust puffs that spreads over the floor from where the character lands and fades, wide enough to
// read from the follow camera's height (a puff at the feet alone is a few pixels there). A hard landing
// throws it wider. Only the drawing: it follows the landings the landing impact counts.
#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/SceneObject.h"

#include <glm/glm.hpp>

#include <vector>

namespace deepshaft
{
template <class T> class ComponentSchema;

class LandingRing final : public Behaviour
{
  public:
    static void describe(ComponentSchema<LandingRing>& schema);
    DS_COMPONENT_NAME(LandingRing)
    // After the landing impact has counted this frame's landing.
    int executionOrder() const override { return 115; }

    SceneObject impact;             // the object whose LandingImpact counts the landings
    SceneObject subject;            // the character, whose feet the ring starts from
    std::vector<SceneObject> puffs; // children of this object, each a soft mesh, spread round the ring
    float seconds = 0.5f;
    float startRadius = 0.6f; // world units from the feet
    float endRadius = 2.6f;
    float hardWidening = 1.5f; // a hard landing's ring reaches this much further
    float puffSize = 0.9f;     // a puff's width at its largest, world units
    float lift = 0.15f;        // above the feet, clear of the floor's surface

    void onStart() override;
    void onFrame() override;

    // The ring's reach now as a fraction of its end (0 while none shows), for checks.
    float spread() const;
    bool showing() const { return age_ < seconds; }

  private:
    void place(float t);

    std::vector<glm::vec4> colours_;
    int landingsSeen_ = 0;
    int hardSeen_ = 0;
    float age_ = 1e9f;
    float reach_ = 1.0f; // 1, or the hard landing's widening
};
} // namespace deepshaft

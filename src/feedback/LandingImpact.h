// How a landing feels: the character squashes as it lands and springs back, and a hard landing (from a
// drop higher than a jump) dips the drawn view for a moment. Only the drawing moves; the character's body, its
// collider and the rules' camera stay where the rules put them.
#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/SceneObject.h"

#include <glm/glm.hpp>

namespace deepshaft
{
template <class T> class ComponentSchema;

class LandingImpact final : public Behaviour
{
  public:
    static void describe(ComponentSchema<LandingImpact>& schema);
    DS_COMPONENT_NAME(LandingImpact)
    // After the player's camera placement and the wall-aware view, so the dip adds to this frame's view.
    int executionOrder() const override { return 110; }

    SceneObject holder;       // the drawn character, squashed in place of the body
    float hardDrop = 12.0f;   // units from the fall's highest point to the landing that make it hard
    float softSquash = 0.08f; // height given up at the squash's deepest, as a fraction
    float hardSquash = 0.24f;
    float squashSeconds = 0.28f;
    float dipDepth = 0.5f; // world units the view dips on a hard landing
    float dipSeconds = 0.32f;

    void onStart() override;
    void onFrame() override;
    void onAfterFrame() override;

    // Counts of landings seen since the start, for checks.
    int landings() const { return landings_; }
    int hardLandings() const { return hardLandings_; }
    // The vertical squash and the view's dip now (0 at rest).
    float squashNow() const;
    float dipNow() const;

  private:
    glm::vec3 restScale_{1.0f};
    bool grounded_ = true;
    float peak_ = 0.0f; // highest point of the time in the air so far
    float squashDepth_ = 0.0f;
    float squashLeft_ = 0.0f;
    float dipLeft_ = 0.0f;
    int landings_ = 0;
    int hardLandings_ = 0;
};
} // namespace deepshaft

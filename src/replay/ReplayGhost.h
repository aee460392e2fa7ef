// The ghost of the best run: a see-through copy of that run's character, falling where the best run was at the
// same game time since its first input, with "Best 4.21 km" small above it. It has no collider and reads the run
// only to know when it began, so the rules never see it. The `ghost` setting switches it off.
#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/SceneObject.h"

#include "replay/GhostTrack.h"

#include <glm/glm.hpp>

#include <memory>

namespace deepshaft
{
template <class T> class ComponentSchema;

class ReplayGhost final : public Behaviour
{
  public:
    static void describe(ComponentSchema<ReplayGhost>& schema);
    DS_COMPONENT_NAME(ReplayGhost)
    // After the player's step and the camera's placement, so the ghost and its label follow this frame's view.
    int executionOrder() const override { return 70; }

    float opacity = 0.38f;                   // of the copy's colours; the rim light keeps its outline
    glm::vec4 tint{0.75f, 0.9f, 1.0f, 1.0f}; // mixed into the copy's colours so it reads on every level
    float tintAmount = 0.45f;                // 0 the character's own colours, 1 the tint alone
    float labelLift = 3.2f;                  // world units above the ghost's feet the label sits at
    glm::vec4 labelColor{0.8f, 0.93f, 1.0f, 0.9f};

    // The track to follow; none hides the ghost.
    void setTrack(std::shared_ptr<const GhostTrack> track) { track_ = std::move(track); }

    void onStart() override;
    void onAfterFrame() override;

    // Shown now (a run is on, within the best run's time, and the setting is on).
    bool shown() const { return shown_; }
    SceneObject model() const { return model_; }

  private:
    void build();
    void copyParts(SceneObject from, SceneObject to);
    void placeLabel(glm::vec3 feet);

    std::shared_ptr<const GhostTrack> track_;
    SceneObject model_; // the copy, a child of this object
    SceneObject label_; // on the canvas
    bool runOn_ = false;
    double runStartClock_ = 0.0;
    bool shown_ = false;
};
} // namespace deepshaft

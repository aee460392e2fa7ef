// An arrow at the screen's edge toward the nearest fireball out of view, so a homing fireball never
// arrives unseen. It points from the screen's centre toward where the fireball lies (behind the view
// counts as the far side) and hides while every fireball is on screen or none flies.
#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/SceneObject.h"

#include <glm/glm.hpp>

#include <optional>
#include <string>

namespace deepshaft
{
template <class T> class ComponentSchema;

class FireballPointer final : public Behaviour
{
  public:
    static void describe(ComponentSchema<FireballPointer>& schema);
    DS_COMPONENT_NAME(FireballPointer)
    // After the camera's placement, so it points from this frame's view.
    int executionOrder() const override { return 120; }

    SceneObject marker; // a widget anchored at the canvas's lower left, moved to the edge
    SceneObject tip;    // a child of the marker pushed out toward the fireball: the arrow's head
    std::string fireballName = "Fireball";
    float edgeMargin = 70.0f; // reference pixels from the screen's edge to the marker's centre
    float tipReach = 44.0f;   // reference pixels from the marker's centre to the tip's

    void onAfterFrame() override;

    // Where on a screen of `size` pixels (origin top left) the marker goes for a thing seen at `pixel`
    // (`behind`: it lies behind the view), `margin` pixels in from the edge, and the unit direction it
    // points in (y down); none when the thing is on screen.
    struct Placement
    {
        glm::vec2 at;
        glm::vec2 direction;
    };
    static std::optional<Placement> place(glm::vec2 pixel, bool behind, glm::vec2 size, float margin);
};
} // namespace deepshaft

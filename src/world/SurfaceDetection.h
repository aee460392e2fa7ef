// Lights the walkable surface straight below an object: a downward ray each physics step switches on
// the outline of the hit surface's parent, one lit object at a time.
#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/PhysicsSystem.h"

#include <optional>

namespace deepshaft
{
template <class T> class ComponentSchema;

class SurfaceDetection final : public Behaviour
{
  public:
    static void describe(ComponentSchema<SurfaceDetection>& schema);
    DS_COMPONENT_NAME(SurfaceDetection)

    // Casts the ray and switches outlines.
    void onPhysicsStep(float dt) override;

  private:
    // Switches the outline of an object on or off; objects without one are left alone.
    static void setOutline(const SceneObject& lit, bool on);

    std::optional<RaycastHit> hit; // the last ray cast's nearest hit
    bool surfaceDetected = false;  // the last ray cast hit something
    SceneObject hitObject;         // the parent object lit last; kept when its outline goes off
};
} // namespace deepshaft

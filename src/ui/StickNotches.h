// The ring of notches around the on-screen stick: while the thumb holds it, the notch of the direction the
// stick has snapped to lights, so the player sees which of the eight ways the character will go.
#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

#include <glm/glm.hpp>

#include <vector>

namespace deepshaft
{
template <class T> class ComponentSchema;
class Joystick;

class StickNotches final : public Behaviour
{
  public:
    static void describe(ComponentSchema<StickNotches>& schema);
    DS_COMPONENT_NAME(StickNotches)

    Ref<Joystick> stick;
    std::vector<SceneObject> notches; // one image per sector, the first along +x, going anticlockwise
    glm::vec4 litColor{1.0f, 0.82f, 0.3f, 1.0f};
    glm::vec4 dimColor{1.0f, 1.0f, 1.0f, 0.3f};

    void onStart() override;
    void onFrame() override;

    // The notch lit for the stick's sector, -1 for none (not held, centred, or sectors and notches differ).
    int litNotch() const { return lit_; }

  private:
    void light(int notch);

    int lit_ = -2; // -2: not drawn yet, so the first frame sets every colour
};
} // namespace deepshaft

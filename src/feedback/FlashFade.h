// A flash that swells and fades once, from the moment its object is shown: the white-hot core of an
// explosion. It grows its object from `startScale` to `endScale` and fades its renderer's colour to
// nothing over `seconds`, then switches the renderer off.
#pragma once
#include "platform/core/Behaviour.h"

#include <glm/glm.hpp>

namespace deepshaft
{
template <class T> class ComponentSchema;

class FlashFade final : public Behaviour
{
  public:
    static void describe(ComponentSchema<FlashFade>& schema);
    DS_COMPONENT_NAME(FlashFade)

    float seconds = 0.35f;
    float startScale = 1.0f;
    float endScale = 6.0f;

    void onStart() override;
    void onFrame() override;

  private:
    float age_ = 0.0f;
    glm::vec4 colour_{1.0f};
};
} // namespace deepshaft

// Draws an object's outline while enabled; the surface highlighter and the pads switch it.
#pragma once
#include "platform/core/Component.h"

#include <glm/glm.hpp>

namespace deepshaft
{
template <class T> class ComponentSchema;

class OutlineHighlight final : public Component
{
  public:
    static void describe(ComponentSchema<OutlineHighlight>& schema);
    DS_COMPONENT_NAME(OutlineHighlight)

    glm::vec4 color{1.0f, 0.85f, 0.2f, 1.0f};
    float width = 0.06f; // world units

    // Engine use: joins and leaves the scene's render state.
    void onAttach() override;
    void onDetach() override;
};
} // namespace deepshaft

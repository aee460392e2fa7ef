// A text label drawn in its widget's rectangle: menu captions, the depth lines, tooltip texts.
#pragma once
#include "platform/core/Component.h"
#include "platform/ui/UiDrawable.h"

#include <glm/glm.hpp>

#include <string>

namespace deepshaft
{
template <class T> class ComponentSchema;

class Text final : public Component, public UiDrawable
{
  public:
    std::string text;                              // UTF-8
    float fontSize = 32.0f;                        // reference pixels
    glm::vec4 color{0.196f, 0.196f, 0.196f, 1.0f}; // RGBA 0..1
    int alignment = 0;                             // -1 left, 0 centre, 1 right
    // A rim drawn round every glyph, so the text reads over any background; alpha 0 draws none.
    glm::vec4 outlineColor{0.0f, 0.0f, 0.0f, 0.0f};
    float outlineWidth = 0.0f; // reference pixels

    static void describe(ComponentSchema<Text>& schema);
    DS_COMPONENT_NAME(Text)
    void appendDrawItems(const UiPixelRect& rect, float scale, UiDrawOutput& out) const override;
};
} // namespace deepshaft

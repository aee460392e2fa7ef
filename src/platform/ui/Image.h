// A filled shape drawn over its widget's rectangle: a panel, an icon, a control's face or frame.
// Its own colour is what the game reads and sets; a button on it multiplies in its state tint.
#pragma once
#include "platform/core/Component.h"
#include "platform/ui/UiDrawable.h"

#include <glm/glm.hpp>

#include <string>

namespace deepshaft
{
template <class T> class ComponentSchema;

class Image final : public Component, public UiDrawable
{
  public:
    glm::vec4 color{1.0f};               // RGBA 0..1
    UiItemKind shape = UiItemKind::Rect; // "rect", "rounded", "circle" or "ring" in scene data

    static void describe(ComponentSchema<Image>& schema);
    DS_COMPONENT_NAME(Image)
    void appendDrawItems(const UiPixelRect& rect, float scale, UiDrawOutput& out) const override;

    // The tint a button's colour set lays over the image (white when no button drives it).
    glm::vec4 tint() const { return tint_; }
    void setTint(glm::vec4 tint) { tint_ = tint; }
    // The colour drawn: the image's colour times the tint.
    glm::vec4 drawColor() const { return color * tint_; }
    UiItemKind drawKind() const { return shape; }

  private:
    glm::vec4 tint_{1.0f};
};
} // namespace deepshaft

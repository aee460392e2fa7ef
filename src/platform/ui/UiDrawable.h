// A part of a widget's object that draws in the widget's rectangle (an image, a portrait, a label). The
// interface's draw list asks each such part for its items, in component order, so a button's face comes
// before its caption.
#pragma once
#include "platform/ui/UiDrawItem.h"
#include "platform/ui/UiRect.h"

#include <vector>

namespace deepshaft
{
class UiDrawable
{
  public:
    virtual ~UiDrawable() = default;
    // Appends what this part draws over `rect` (screen pixels, origin lower left); `scale` is screen
    // pixels per reference pixel. Appends nothing when it draws nothing now.
    virtual void appendDrawItems(const UiRect& rect, float scale, std::vector<UiDrawItem>& items) const = 0;
};
} // namespace deepshaft

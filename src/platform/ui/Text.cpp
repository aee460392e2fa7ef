/*
 * Turns a label into one text draw item in its widget's pixel rectangle.
 */
#include "platform/ui/Text.h"

#include "platform/core/ComponentSchema.h"

#include <algorithm>

namespace deepshaft
{
void Text::describe(ComponentSchema<Text>& schema)
{
    schema.field("text", &Text::text);
    schema.field("fontSize", &Text::fontSize);
    schema.field("color", &Text::color);
    schema.field("alignment", &Text::alignment);
}

void Text::appendDrawItems(const UiPixelRect& rect, float scale, UiDrawOutput& out) const
{
    // An empty or fully transparent label draws nothing.
    if (text.empty() || color.a <= 0.0f)
        return;
    UiItem item;
    item.kind = UiItemKind::Text;
    item.min = rect.min;
    item.max = rect.max;
    item.color = color;
    item.text = text;
    // Converts reference pixels to screen pixels: size 32 at scale 1.5 is drawn at 48.
    item.fontSize = fontSize * scale;
    // An alignment out of range falls to the nearest side, so 5 becomes 1, right.
    item.align = std::clamp(alignment, -1, 1);
    out.items.push_back(std::move(item));
}
} // namespace deepshaft

#include "platform/ui/Image.h"

#include "platform/core/ComponentSchema.h"

namespace deepshaft
{
void Image::describe(ComponentSchema<Image>& schema)
{
    schema.field("color", &Image::color);
    schema.field("shape", &Image::shape);
}

void Image::appendDrawItems(const UiPixelRect& rect, float /*scale*/, UiDrawOutput& out) const
{
    // A fully transparent image draws nothing.
    UiItem item = uiItem(drawKind(), rect.min, rect.max, drawColor());
    item.fontSize = 0.0f; // no text
    if (item.color.a > 0.0f)
        out.items.push_back(std::move(item));
}
} // namespace deepshaft

#include "platform/ui/Image.h"

#include "platform/core/ComponentSchema.h"

namespace deepshaft
{
void Image::describe(ComponentSchema<Image>& schema)
{
    schema.field("color", &Image::color);
    schema.field("shape", &Image::shape);
}

void Image::appendDrawItems(const UiRect& rect, float /*scale*/, std::vector<UiDrawItem>& items) const
{
    // A fully transparent image draws nothing.
    UiDrawItem item;
    item.kind = drawKind();
    item.min = rect.min;
    item.max = rect.max;
    item.color = drawColor();
    if (item.color.a > 0.0f)
        items.push_back(std::move(item));
}
} // namespace deepshaft

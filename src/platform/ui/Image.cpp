#include "platform/ui/Image.h"

#include "platform/core/ComponentSchema.h"

namespace deepshaft
{
void Image::describe(ComponentSchema<Image>& schema)
{
    schema.field("color", &Image::color);
    schema.field("shape", &Image::shape);
}
} // namespace deepshaft

/*
 * Registers the outline's colour and width as fields, so scene data can set them.
 */
#include "platform/render/OutlineHighlight.h"

#include "platform/core/ComponentSchema.h"

namespace deepshaft
{
void OutlineHighlight::describe(ComponentSchema<OutlineHighlight>& schema)
{
    schema.field("color", &OutlineHighlight::color).field("width", &OutlineHighlight::width);
}
} // namespace deepshaft

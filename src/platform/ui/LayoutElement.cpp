/*
 * Exposes the preferred width to scene data under the name used there.
 */
#include "platform/ui/LayoutElement.h"

#include "platform/core/ComponentSchema.h"

namespace deepshaft
{
void LayoutElement::describe(ComponentSchema<LayoutElement>& schema)
{
    schema.field("preferredWidth", &LayoutElement::preferredWidth);
}
} // namespace deepshaft

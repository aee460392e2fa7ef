#include "platform/ui/LayoutElement.h"

#include "platform/scene/ComponentSchema.h"

namespace deepshaft
{
void LayoutElement::describe(ComponentSchema<LayoutElement>& schema)
{
    schema.field("preferredWidth", &LayoutElement::preferredWidth);
}
} // namespace deepshaft

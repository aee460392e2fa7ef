#include "platform/ui/Text.h"

#include "platform/core/ComponentSchema.h"

namespace deepshaft
{
void Text::describe(ComponentSchema<Text>& schema)
{
    schema.field("text", &Text::text);
    schema.field("fontSize", &Text::fontSize);
    schema.field("color", &Text::color);
    schema.field("alignment", &Text::alignment);
}
} // namespace deepshaft

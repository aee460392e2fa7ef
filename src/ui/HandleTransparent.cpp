/*
 * Registers the fade and restore operations inherited from ControlFader under the names by which
 * the schema knows them.
 */
#include "ui/HandleTransparent.h"

#include "platform/core/ComponentSchema.h"

namespace deepshaft
{
void HandleTransparent::describe(ComponentSchema<HandleTransparent>& schema)
{
    schema.operation("toggleHandleTransparent", &HandleTransparent::toggleHandleTransparent)
        .operation("toggleHandleNormal", &HandleTransparent::toggleHandleNormal);
}
} // namespace deepshaft

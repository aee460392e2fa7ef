/*
 * Exposes the four lists of pointer bindings to scene data by field name, so a changed string no
 * longer matches existing scenes.
 */
#include "platform/ui/EventTrigger.h"

#include "platform/core/ComponentSchema.h"

namespace deepshaft
{
void EventTrigger::describe(ComponentSchema<EventTrigger>& schema)
{
    schema.field("onPointerDown", &EventTrigger::onPointerDown);
    schema.field("onPointerUp", &EventTrigger::onPointerUp);
    schema.field("onPointerEnter", &EventTrigger::onPointerEnter);
    schema.field("onPointerLeave", &EventTrigger::onPointerLeave);
}
} // namespace deepshaft

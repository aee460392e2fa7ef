/*
 * Forwards pointer enter and leave to the static tooltip calls, so a trigger holds only its texts
 * and needs no reference to the panel.
 */
#include "ui/ToolTipTrigger.h"

#include "platform/core/ComponentSchema.h"

#include "ui/ToolTipSystem.h"

namespace deepshaft
{
void ToolTipTrigger::describe(ComponentSchema<ToolTipTrigger>& schema)
{
    schema.field("content", &ToolTipTrigger::content).field("header", &ToolTipTrigger::header);
}

void ToolTipTrigger::onPointerEnter(const PointerEvent& /*event*/)
{
    ToolTipSystem::Show(content, header);
}

void ToolTipTrigger::onPointerLeave(const PointerEvent& /*event*/)
{
    ToolTipSystem::Hide();
}
} // namespace deepshaft

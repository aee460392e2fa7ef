/*
 * Routes the static show and hide calls to the panel of the registered access point; both do
 * nothing while either is missing.
 */
#include "ui/ToolTipSystem.h"

#include "platform/core/ComponentSchema.h"

#include "ui/ToolTip.h"

namespace deepshaft
{
Registered<ToolTipSystem> ToolTipSystem::current;

void ToolTipSystem::describe(ComponentSchema<ToolTipSystem>& schema)
{
    schema.field("tooltip", &ToolTipSystem::tooltip);
}

void ToolTipSystem::Show(const std::string& content, const std::string& header)
{
    const ToolTipSystem* system = current.get();
    ToolTip* panel = system != nullptr ? system->tooltip.get() : nullptr;
    if (panel == nullptr)
        return;
    // The texts go in before activation, so the panel does not appear with the previous tooltip's
    // content.
    panel->SetText(content, header);
    panel->object().setActive(true);
}

void ToolTipSystem::Hide()
{
    const ToolTipSystem* system = current.get();
    if (ToolTip* panel = system != nullptr ? system->tooltip.get() : nullptr)
        panel->object().setActive(false);
}

void ToolTipSystem::onCreate()
{
    current.set(this);
}
} // namespace deepshaft

// Put on any widget: shows the tooltip with its texts while the pointer is over the widget.
#pragma once
#include "platform/core/Behaviour.h"

#include <string>

namespace deepshaft
{
template <class T> class ComponentSchema;

class ToolTipTrigger final : public Behaviour
{
  public:
    static void describe(ComponentSchema<ToolTipTrigger>& schema);
    DS_COMPONENT_NAME(ToolTipTrigger)

    std::string content; // body text of the tooltip
    std::string header;  // header line; empty hides it

    // The pointer came over the widget: show at once.
    void onPointerEnter(const PointerEvent& event) override;
    // The pointer left the widget: hide.
    void onPointerLeave(const PointerEvent& event) override;
};
} // namespace deepshaft

// Pointer events of a widget bound to operations in scene data (a control fading when touched).
#pragma once
#include "platform/core/Binding.h"
#include "platform/core/Component.h"

#include <vector>

namespace deepshaft
{
template <class T> class ComponentSchema;

class EventTrigger final : public Component
{
  public:
    std::vector<Binding> onPointerDown;  // called when a pointer goes down on the widget
    std::vector<Binding> onPointerUp;    // called when that pointer goes up again, wherever it is
    std::vector<Binding> onPointerEnter; // called when a pointer comes over the widget
    std::vector<Binding> onPointerLeave; // called when a pointer leaves the widget

    static void describe(ComponentSchema<EventTrigger>& schema);
    DS_COMPONENT_NAME(EventTrigger)
    bool takesPointers() const override { return true; }
};
} // namespace deepshaft

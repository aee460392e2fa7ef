// Layout settings of a panel that apply only while the component is enabled: the tooltip switches it
// on for long texts, so the panel takes a fixed width and wraps instead of growing with its text.
#pragma once
#include "platform/core/Component.h"

namespace deepshaft
{
template <class T> class ComponentSchema;

class LayoutElement final : public Component
{
  public:
    float preferredWidth = -1.0f; // reference pixels; below 0 leaves the widget's own width

    static void describe(ComponentSchema<LayoutElement>& schema);
    DS_COMPONENT_NAME(LayoutElement)
};
} // namespace deepshaft

// The tooltip panel: a header line and a body text, a layout element switched on for long texts, and a
// pivot that follows the pointer so the panel stays on screen beside it.
#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

#include <string>

namespace deepshaft
{
template <class T> class ComponentSchema;
class LayoutElement;
class Text;
class Widget;

class ToolTip final : public Behaviour
{
  public:
    static void describe(ComponentSchema<ToolTip>& schema);
    DS_COMPONENT_NAME(ToolTip)

    Ref<Text> headerField;            // the header line
    Ref<Text> contentField;           // the body text
    Ref<LayoutElement> layoutElement; // its settings apply to the panel while it is enabled
    int characterWrapLimit = 0;       // a text longer than this many characters switches the layout element on
    Widget* rectTransform = nullptr;  // the panel's own rectangle, found at creation

    // Fills the panel: the header line shows only for a header, and long texts turn on the layout element.
    void SetText(const std::string& content, const std::string& header);

    // Finds the panel's rectangle.
    void onCreate() override;
    // While the panel shows: pivot and position follow the pointer.
    void onFrame() override;
};

// Length of a UTF-8 text in 16-bit characters, the unit the wrap limit counts in.
int utf16Length(const std::string& text);
} // namespace deepshaft

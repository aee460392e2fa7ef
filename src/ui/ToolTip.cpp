#include "ui/ToolTip.h"

#include "platform/core/ComponentSchema.h"
#include "platform/core/Scene.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widget.h"

namespace deepshaft
{
namespace
{
// The panel's lower edge sits this far (in panel heights) above the pointer at the bottom of the screen.
constexpr float kPivotLift = 0.85f;
} // namespace

int utf16Length(const std::string& text)
{
    int length = 0;
    for (const char c : text)
    {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte & 0xC0u) == 0x80u)
            continue; // continuation byte of a sequence already counted
        // A four-byte sequence lies outside the basic plane and takes two 16-bit characters.
        length += byte >= 0xF0u && byte <= 0xF4u ? 2 : 1;
    }
    return length;
}

void ToolTip::describe(ComponentSchema<ToolTip>& schema)
{
    schema.field("headerField", &ToolTip::headerField)
        .field("contentField", &ToolTip::contentField)
        .field("layoutElement", &ToolTip::layoutElement)
        .field("characterWrapLimit", &ToolTip::characterWrapLimit);
}

void ToolTip::SetText(const std::string& content, const std::string& header)
{
    Text* headerText = headerField.get();
    Text* contentText = contentField.get();

    // 1. No header hides the header line; its old text stays in it.
    if (headerText != nullptr)
    {
        headerText->object().setActive(!header.empty());
        if (!header.empty())
            headerText->text = header;
    }

    // 2. The body.
    if (contentText != nullptr)
        contentText->text = content;

    // 3. The header counts as it is now, hidden or not: a long old header keeps the wide layout.
    const int headerLength = headerText != nullptr ? utf16Length(headerText->text) : 0;
    const int contentLength = contentText != nullptr ? utf16Length(contentText->text) : 0;
    if (LayoutElement* layout = layoutElement.get())
        layout->setEnabled(headerLength > characterWrapLimit || contentLength > characterWrapLimit);
}

void ToolTip::onCreate()
{
    rectTransform = object().component<Widget>();
}

void ToolTip::onFrame()
{
    const glm::vec2 screen = scene().input().screenSize;
    if (rectTransform == nullptr || screen.x <= 0.0f || screen.y <= 0.0f)
        return;

    // 1. The pointer in screen pixels, origin lower left.
    const glm::vec2 pointer = scene().input().mousePosition;

    // 2. Opens to the right near the left edge and to the left near the right edge; above the pointer
    //    near the bottom, sliding evenly to just below it at the top.
    rectTransform->setPivot({pointer.x / screen.x, pointer.y / screen.y - kPivotLift});

    // 3. The pivot point sits on the pointer.
    rectTransform->setPosition(pointer);
}
} // namespace deepshaft

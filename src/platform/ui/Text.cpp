#include "platform/ui/Text.h"

#include "platform/core/ComponentSchema.h"

#include <algorithm>
#include <cmath>

namespace deepshaft
{
void Text::describe(ComponentSchema<Text>& schema)
{
    schema.field("text", &Text::text);
    schema.field("fontSize", &Text::fontSize);
    schema.field("color", &Text::color);
    schema.field("alignment", &Text::alignment);
    schema.field("outlineColor", &Text::outlineColor);
    schema.field("outlineWidth", &Text::outlineWidth);
}

void Text::appendDrawItems(const UiPixelRect& rect, float scale, UiDrawOutput& out) const
{
    // An empty or fully transparent label draws nothing.
    if (text.empty() || color.a <= 0.0f)
        return;
    UiItem item = uiItem(UiItemKind::Text, rect.min, rect.max, color);
    item.text = text;
    item.fontSize = fontSize * scale;
    item.align = std::clamp(alignment, -1, 1);

    // The rim: the text drawn in the outline colour at eight offsets round it, under the text itself. It
    // fades with the text, so a fading label does not leave its rim behind.
    const float width = std::isfinite(outlineWidth) ? std::clamp(outlineWidth, 0.0f, 16.0f) * scale : 0.0f;
    if (outlineColor.a > 0.0f && width > 0.0f)
    {
        constexpr float kDiagonal = 0.7071f;
        const glm::vec2 offsets[8] = {{1.0f, 0.0f},
                                      {-1.0f, 0.0f},
                                      {0.0f, 1.0f},
                                      {0.0f, -1.0f},
                                      {kDiagonal, kDiagonal},
                                      {-kDiagonal, kDiagonal},
                                      {kDiagonal, -kDiagonal},
                                      {-kDiagonal, -kDiagonal}};
        UiItem rim = item;
        rim.color = outlineColor;
        rim.color.a *= color.a;
        for (const glm::vec2 offset : offsets)
        {
            rim.min = item.min + offset * width;
            rim.max = item.max + offset * width;
            out.items.push_back(rim);
        }
    }
    out.items.push_back(std::move(item));
}
} // namespace deepshaft

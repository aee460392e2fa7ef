/*
 * Flattens interface items into a list of quads in paint order. build() handles portraits and text
 * separately and turns the remaining kinds into one quad each, while addText() appends a quad per
 * laid-out glyph to the same list.
 */
#include "platform/render/gl/UiQuadBuilder.h"

#include <algorithm>
#include <cmath>

namespace deepshaft
{
namespace
{
UiShape shapeOf(UiItemKind kind)
{
    switch (kind)
    {
    case UiItemKind::Rect:
        return UiShape::Rect;
    case UiItemKind::RoundedRect:
        return UiShape::RoundedRect;
    case UiItemKind::Circle:
        return UiShape::Circle;
    case UiItemKind::Ring:
        return UiShape::Ring;
    case UiItemKind::Text:
    case UiItemKind::Portrait:
        break;
    }
    // build() deals with text and portraits before calling this, so they do not reach it from
    // there.
    return UiShape::Glyph;
}
} // namespace

void UiQuadBuilder::build(std::span<const UiItem> items, std::vector<UiQuad>& out,
                          std::vector<PortraitBreak>* breaks) const
{
    out.clear();
    if (breaks != nullptr)
        breaks->clear();
    for (const UiItem& item : items)
    {
        if (item.kind == UiItemKind::Portrait)
        {
            // The current quad count marks the portrait's place. This precedes the alpha test, so
            // a portrait's colour cannot hide it.
            if (breaks != nullptr && item.portrait >= 0)
                breaks->push_back({out.size(), item.portrait});
            continue;
        }
        if (item.color.a <= 0.0f)
            continue;
        if (item.kind == UiItemKind::Text)
        {
            addText(item, out);
            continue;
        }
        // Written as negated comparisons so that NaN bounds are rejected too.
        if (!(item.max.x > item.min.x) || !(item.max.y > item.min.y))
            continue;
        // Limits radius and thickness to what fits: a 100 x 20 item with corner radius 50 gets 10,
        // giving fully round ends.
        const float halfSmall = 0.5f * std::min(item.max.x - item.min.x, item.max.y - item.min.y);
        UiQuad q;
        q.rect = {item.min, item.max};
        q.color = item.color;
        q.params = {static_cast<float>(shapeOf(item.kind)), std::clamp(item.cornerRadius, 0.0f, halfSmall),
                    std::clamp(item.thickness, 0.0f, halfSmall), 0.0f};
        out.push_back(q);
    }
}

void UiQuadBuilder::addText(const UiItem& item, std::vector<UiQuad>& out) const
{
    if (item.text.empty() || !(item.fontSize > 0.0f))
        return;
    const TextLayout layout = font_.layout(item.text, item.fontSize);

    // Place the pen: horizontally by the alignment, vertically so the line's full height is
    // centred in the item's rectangle. Whole pixels keep the glyph edges crisp.
    float penX = item.min.x;
    // Zero centres, positive aligns right and negative keeps the left edge. Text 50 wide in a 0 to
    // 200 item starts at 75 when centred.
    if (item.align == 0)
        penX = 0.5f * (item.min.x + item.max.x - layout.width);
    else if (item.align > 0)
        penX = item.max.x - layout.width;
    const float centreY = 0.5f * (item.min.y + item.max.y);
    // y runs downward: ascent 12 and descent 4 put the baseline 4 below the centre, so the line
    // spans 8 either way.
    const float baseline = centreY + 0.5f * (layout.ascent - layout.descent);
    const glm::vec2 pen{std::round(penX), std::round(baseline)};

    for (const GlyphQuad& g : layout.glyphs)
    {
        UiQuad q;
        q.rect = {pen + g.min, pen + g.max};
        q.uv = {g.uvMin, g.uvMax};
        q.color = item.color;
        q.params = {static_cast<float>(UiShape::Glyph), 0.0f, 0.0f, 0.0f};
        out.push_back(q);
    }
}
} // namespace deepshaft

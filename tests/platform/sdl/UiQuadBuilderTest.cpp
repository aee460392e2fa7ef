/*
 * Turns small hand-made lists of UI items into quads and checks their number, order, position and
 * shape parameters. All tests share one font atlas, which also supplies the text widths and line
 * metrics that the expected positions are computed from. Text becomes one quad per visible glyph,
 * while a shape becomes a single quad, so the index of a quad tells which item it came from.
 */
#include "platform/render/gl/UiQuadBuilder.h"

#include "platform/render/gl/EmbeddedFont.h"

#include <gtest/gtest.h>

namespace deepshaft
{
namespace
{
// The atlas is baked on the first call and then reused, so the returned reference stays valid for
// builders that outlive the call.
const FontAtlas& font()
{
    static const FontAtlas atlas = FontAtlas::bake(embedded::dejaVuSans, embedded::dejaVuSansSize).value();
    return atlas;
}

UiItem textItem(int align)
{
    UiItem item;
    item.kind = UiItemKind::Text;
    item.min = {100.0f, 50.0f};
    item.max = {500.0f, 150.0f};
    item.text = "MENU"; // no descenders: the letters stand on the baseline
    item.fontSize = 40.0f;
    item.align = align;
    return item;
}

// Horizontal and vertical extent of the glyph quads.
glm::vec4 extent(const std::vector<UiQuad>& quads)
{
    // Starts inside out so that the first quad replaces all four values. An empty list would come
    // back as this inverted box.
    glm::vec4 e{1e9f, 1e9f, -1e9f, -1e9f};
    for (const UiQuad& q : quads)
        e = {std::min(e.x, q.rect.x), std::min(e.y, q.rect.y), std::max(e.z, q.rect.z), std::max(e.w, q.rect.w)};
    return e;
}

TEST(UiQuadBuilder, TextIsAlignedInItsRectangleAndCentredVertically)
{
    const UiQuadBuilder builder(font());
    const float width = font().measureWidth("MENU", 40.0f);
    const TextLayout layout = font().layout("MENU", 40.0f);
    struct Case
    {
        int align;
        float penX;
    };
    // The rectangle runs from x = 100 to 500 with its middle at 300. A text 120 wide would start
    // at 100, 240 or 380 for align -1, 0 and 1.
    for (const Case c : {Case{-1, 100.0f}, Case{0, 300.0f - width / 2}, Case{1, 500.0f - width}})
    {
        SCOPED_TRACE(c.align);
        std::vector<UiQuad> quads;
        builder.build({textItem(c.align)}, quads);
        ASSERT_EQ(quads.size(), 4u);
        // The first glyph sits at the pen plus its own left bearing.
        EXPECT_NEAR(quads[0].rect.x, std::round(c.penX) + layout.glyphs[0].min.x, 0.01f);
        for (const UiQuad& q : quads)
        {
            EXPECT_EQ(q.params.x, static_cast<float>(UiShape::Glyph));
            EXPECT_EQ(q.color, glm::vec4(1.0f));
        }
    }
    // Capitals sit on the baseline: their block is centred a little above the line's centre.
    std::vector<UiQuad> quads;
    builder.build({textItem(0)}, quads);
    const glm::vec4 e = extent(quads);
    // y grows downwards and the rectangle's middle is at 100. With an ascent of 36 and a descent
    // of 8, the 44-high line starts at 78 and its baseline lies at 78 + 36 = 114, which is 100 +
    // 0.5 * (36 - 8).
    const float baseline = std::round(100.0f + 0.5f * (layout.ascent - layout.descent));
    EXPECT_NEAR(e.w, baseline, 1.5f);
    EXPECT_GT(e.y, 100.0f - layout.ascent - 1.0f);
}

TEST(UiQuadBuilder, ShapesKeepOrderAndClampTheirRadii)
{
    UiItem ring;
    ring.kind = UiItemKind::Ring;
    ring.min = {0.0f, 0.0f};
    ring.max = {40.0f, 20.0f};
    ring.thickness = 50.0f; // more than the circle's radius
    UiItem rounded = ring;
    rounded.kind = UiItemKind::RoundedRect;
    rounded.cornerRadius = -3.0f;
    UiItem rect = ring;
    rect.kind = UiItemKind::Rect;
    rect.color = {0.2f, 0.4f, 0.6f, 0.8f};

    std::vector<UiQuad> quads;
    UiQuadBuilder(font()).build({ring, rounded, textItem(0), rect}, quads);
    // Ring, rounded rectangle, four letters and rectangle make 7, so the text fills indices 2 to 5
    // and the last shape is at 6.
    ASSERT_EQ(quads.size(), 7u);
    EXPECT_EQ(quads[0].params.x, static_cast<float>(UiShape::Ring));
    // The circle fits the shorter side of the 40 by 20 box, so its radius is 10 and the thickness
    // of 50 is cut to that.
    EXPECT_EQ(quads[0].params.z, 10.0f) << "a ring is at most a full disc";
    EXPECT_EQ(quads[1].params.x, static_cast<float>(UiShape::RoundedRect));
    EXPECT_EQ(quads[1].params.y, 0.0f);
    EXPECT_EQ(quads[2].params.x, static_cast<float>(UiShape::Glyph)) << "text stays between the shapes";
    EXPECT_EQ(quads[6].params.x, static_cast<float>(UiShape::Rect));
    EXPECT_EQ(quads[6].rect, glm::vec4(0.0f, 0.0f, 40.0f, 20.0f));
    EXPECT_EQ(quads[6].color, rect.color);
}

TEST(UiQuadBuilder, InvisibleAndEmptyItemsAddNothing)
{
    UiItem clear;
    clear.min = {0.0f, 0.0f};
    clear.max = {10.0f, 10.0f};
    clear.color.a = 0.0f;
    UiItem inverted;
    inverted.min = {10.0f, 10.0f};
    inverted.max = {5.0f, 20.0f};
    UiItem noText = textItem(0);
    noText.text.clear();
    UiItem spaces = textItem(0);
    spaces.text = "   ";
    // Filled beforehand, so the empty result also proves that build replaces the old contents
    // instead of appending to them.
    std::vector<UiQuad> quads(3);
    UiQuadBuilder(font()).build({clear, inverted, noText, spaces}, quads);
    EXPECT_TRUE(quads.empty());
}
} // namespace
} // namespace deepshaft

#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace deepshaft
{
namespace
{
std::vector<UiItem> itemsOf(const Text& text, float scale = 2.0f)
{
    std::vector<UiItem> items;
    std::vector<UiPortraitRequest> portraits;
    UiDrawOutput out{items, portraits};
    text.appendDrawItems({{100.0f, 50.0f}, {300.0f, 90.0f}}, scale, out);
    return items;
}

TEST(TextOutline, RimsTheTextAtEightOffsetsUnderIt)
{
    Text text;
    text.text = "Depth";
    text.color = {1.0f, 1.0f, 1.0f, 0.5f};
    text.outlineColor = {0.0f, 0.0f, 0.1f, 1.0f};
    text.outlineWidth = 3.0f;
    const std::vector<UiItem> items = itemsOf(text);
    ASSERT_EQ(items.size(), 9u);
    // The text itself comes last, on top, where it always was.
    EXPECT_EQ(items.back().color, text.color);
    EXPECT_EQ(items.back().min, glm::vec2(100.0f, 50.0f));
    for (std::size_t i = 0; i < 8; ++i)
    {
        const UiItem& rim = items[i];
        EXPECT_EQ(rim.text, "Depth");
        EXPECT_EQ(rim.kind, UiItemKind::Text);
        // In the rim's colour, fading with the text; 3 reference pixels at scale 2 out from the text.
        EXPECT_EQ(rim.color, glm::vec4(0.0f, 0.0f, 0.1f, 0.5f));
        EXPECT_NEAR(glm::length(rim.min - items.back().min), 6.0f, 1e-3f);
        EXPECT_NEAR(rim.max.x - rim.min.x, 200.0f, 1e-3f);
        EXPECT_NEAR(rim.max.y - rim.min.y, 40.0f, 1e-3f);
    }
}

TEST(TextOutline, NoRimWithoutWidthOrColourOrForNonsense)
{
    Text text;
    text.text = "Depth";
    text.outlineColor = {0.0f, 0.0f, 0.0f, 1.0f};
    for (float width : {0.0f, -2.0f, std::numeric_limits<float>::quiet_NaN()})
    {
        text.outlineWidth = width;
        EXPECT_EQ(itemsOf(text).size(), 1u) << width;
    }
    text.outlineWidth = 3.0f;
    text.outlineColor.a = 0.0f;
    EXPECT_EQ(itemsOf(text).size(), 1u);
    // A huge width is held to a rim, not a smear across the screen.
    text.outlineColor.a = 1.0f;
    text.outlineWidth = 1e9f;
    const std::vector<UiItem> items = itemsOf(text, 1.0f);
    ASSERT_EQ(items.size(), 9u);
    EXPECT_LE(glm::length(items[0].min - items.back().min), 16.0f + 1e-3f);
}
} // namespace
} // namespace deepshaft

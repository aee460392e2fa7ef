/*
 * Checks that full-screen rectangles at the start of the interface list can be replaced by one
 * colour change on the scene. Each case states how many leading items should fold; the test then
 * compares the resulting tint with blending those same items one by one.
 */
#include "platform/render/gl/SceneTint.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace deepshaft
{
namespace
{
constexpr glm::vec2 kScreen{1280.0f, 720.0f};

UiItem item(UiItemKind kind, glm::vec2 min, glm::vec2 max, glm::vec4 color)
{
    UiItem u;
    u.kind = kind;
    u.min = min;
    u.max = max;
    u.color = color;
    return u;
}

UiItem veil(glm::vec4 color)
{
    return item(UiItemKind::Rect, {0.0f, 0.0f}, kScreen, color);
}

// What blending the items over a colour one by one gives.
glm::vec3 blended(glm::vec3 color, const std::vector<UiItem>& items, std::size_t count)
{
    // Order matters: a later item covers the result of the earlier ones, as when drawn.
    for (std::size_t i = 0; i < count; ++i)
        color = glm::mix(color, glm::vec3(items[i].color), items[i].color.a);
    return color;
}

struct VeilCase
{
    std::string name;
    std::vector<UiItem> ui;
    // Expected count of items folded from the front of ui, not a total over the list.
    std::size_t folded;
    friend void PrintTo(const VeilCase& c, std::ostream* out) { *out << c.name; }
};

class FoldedVeils : public testing::TestWithParam<VeilCase>
{
};

TEST_P(FoldedVeils, StandForTheRectanglesUnderTheRestOfTheInterface)
{
    const VeilCase& c = GetParam();
    SceneTint tint;
    // Fatal on mismatch, because the count decides how many items the expected colour blends.
    ASSERT_EQ(foldFullScreenVeils(c.ui, kScreen, tint), c.folded);
    // Black shows just the colour the veils add, white also the share of the scene that survives.
    // For red under the menu backdrop: 0.05 x 0.78 = 0.039 on black, 0.22 + 0.039 = 0.259 on
    // white.
    for (const glm::vec3 scene : {glm::vec3(0.0f), glm::vec3(1.0f), glm::vec3(0.2f, 0.7f, 0.4f)})
    {
        const glm::vec3 expected = blended(scene, c.ui, c.folded);
        const glm::vec3 got = tint.apply(scene);
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(got[k], expected[k], 1e-5f) << "channel " << k;
    }
    EXPECT_EQ(tint.none(), c.folded == 0);
}

// Folding has to stop at the first item that is not a plain rectangle over the whole screen, or a
// veil would slip beneath a button it should cover. Names become test name suffixes, so they must
// be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Interfaces, FoldedVeils,
    testing::Values(
        VeilCase{"NoInterface", {}, 0}, VeilCase{"AMenuBackdrop", {veil({0.05f, 0.06f, 0.1f, 0.78f})}, 1},
        VeilCase{"TwoBackdropsStacked", {veil({0.05f, 0.06f, 0.1f, 0.78f}), veil({0.8f, 0.1f, 0.1f, 0.5f})}, 2},
        VeilCase{"ABackdropLargerThanTheScreen",
                 {item(UiItemKind::Rect, {-10.0f, -10.0f}, kScreen + 10.0f, {0.0f, 0.0f, 0.0f, 0.5f})},
                 1},
        VeilCase{"ButtonsOverTheBackdropStay",
                 {veil({0.05f, 0.06f, 0.1f, 0.9f}), item(UiItemKind::Rect, {10, 10}, {100, 60}, {1, 1, 1, 1}),
                  veil({0.0f, 0.0f, 0.0f, 0.5f})},
                 1},
        VeilCase{"ABackdropOverAButtonIsNotFolded",
                 {item(UiItemKind::Rect, {10, 10}, {100, 60}, {1, 1, 1, 1}), veil({0.0f, 0.0f, 0.0f, 0.5f})},
                 0},
        VeilCase{"ARoundedBackdropLeavesItsCorners",
                 {item(UiItemKind::RoundedRect, {0.0f, 0.0f}, kScreen, {0.0f, 0.0f, 0.0f, 0.5f})},
                 0},
        VeilCase{"APanelShortOfTheEdge", {item(UiItemKind::Rect, {0.0f, 1.0f}, kScreen, {0.0f, 0.0f, 0.0f, 0.5f})}, 0}),
    [](const testing::TestParamInfo<VeilCase>& info) { return info.param.name; });
} // namespace
} // namespace deepshaft

/*
 * Checks the tooltip panel in two ways. The table test calls SetText directly and reads the
 * header, the content and the layout switch straight afterwards, without running a frame. The
 * pointer test instead taps widgets that carry triggers, then compares the panel's pivot and
 * rectangle with the mouse position. Each test run loads its own scene, so no panel state passes
 * from one case to the next.
 */
#include "ui/ToolTip.h"

#include "platform/ui/LayoutElement.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/Widget.h"

#include "support/SceneHarness.h"
#include "world/WorldTestSteps.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace deepshaft::test
{
namespace
{
std::string repeat(const std::string& piece, int times)
{
    std::string text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

// world_ui_tooltip.json: the panel's wrap limit is 30; its header line starts shown and empty, its layout
// element starts enabled.
struct SetTextCase
{
    std::string name;
    // The calls go to one panel, so a later call can meet text left by an earlier one.
    std::vector<std::pair<std::string, std::string>> calls; // (content, header), in order
    bool headerShown;
    std::string headerText;
    bool wide; // layout element enabled
};
// Names the case in failure messages.
void PrintTo(const SetTextCase& c, std::ostream* os)
{
    *os << c.name;
}

// The limit is exclusive: 30 characters stay narrow and 31 go wide. Length is counted in UTF-16
// units, not bytes: 30 accented letters take 60 bytes but count as 30, while 16 signs beyond the
// basic plane count as 32 and go wide. In the second case the empty header hides its line but
// leaves the 40 letters in it, and the panel stays wide although "Jump" is short.
const std::vector<SetTextCase> kSetTextCases = {
    {"ShortTextsKeepTheLayoutOff", {{"Charge here", "Pad"}}, true, "Pad", false},
    {"EmptyHeaderAfterALongHeaderStaysWide", {{"x", repeat("H", 40)}, {"Jump", ""}}, false, repeat("H", 40), true},
    {"ContentAtTheLimitStaysNarrow", {{repeat("c", 30), ""}}, false, "", false},
    {"ContentOneOverTheLimitGoesWide", {{repeat("c", 31), ""}}, false, "", true},
    {"HeaderAtTheLimitStaysNarrow", {{"Jump", repeat("H", 30)}}, true, repeat("H", 30), false},
    {"HeaderOneOverTheLimitGoesWide", {{"Jump", repeat("H", 31)}}, true, repeat("H", 31), true},
    {"AccentedLettersCountOnceEach", {{repeat("\xC3\xA9", 30), ""}}, false, "", false},
    {"SignsBeyondTheBasicPlaneCountTwice", {{repeat("\xF0\x9F\x94\xA5", 16), ""}}, false, "", true},
};
class ToolTipSetTextTest : public testing::TestWithParam<SetTextCase>
{
};
} // namespace

TEST_P(ToolTipSetTextTest, FillsThePanelAndPicksItsLayout)
{
    const SetTextCase& c = GetParam();
    SceneHarness h("world_ui_tooltip.json");
    ASSERT_TRUE(h.started()) << logText(h);
    ToolTip& panel = h.get<ToolTip>("ToolTipPanel");

    for (const auto& [content, header] : c.calls)
        panel.SetText(content, header);

    EXPECT_EQ(h.find("Header").activeSelf(), c.headerShown);
    EXPECT_EQ(h.get<Text>("Header").text, c.headerText);
    EXPECT_EQ(h.get<Text>("Content").text, c.calls.back().first);
    EXPECT_EQ(h.get<LayoutElement>("ToolTipPanel").enabled(), c.wide);
}
// The case name becomes part of the test name, so it must be unique and hold only letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Table, ToolTipSetTextTest, testing::ValuesIn(kSetTextCases),
                         [](const auto& info) { return info.param.name; });

TEST(ToolTip, PivotAndPositionFollowThePointer)
{
    SceneHarness h("world_ui_tooltip.json");
    ASSERT_TRUE(h.started()) << logText(h);
    const Widget& panel = h.get<Widget>("ToolTipPanel");
    const glm::vec2 screen = h.scene().input().screenSize;

    struct Spot
    {
        const char* trigger;
        glm::vec2 pivot; // expected, or none (computed from the pointer) when x is below 0
    };
    // A pointer at mid-screen gives 0.5 across and 0.5 - 0.85 = -0.35 up. The -1 only selects the
    // computed branch below; it is not an expected pivot.
    for (const Spot& spot : {Spot{"InfoButton", {0.5f, -0.35f}}, Spot{"CornerButton", {-1.0f, 0.0f}}})
    {
        SCOPED_TRACE(spot.trigger);
        h.tap(spot.trigger); // the mouse stays over the trigger
        ASSERT_TRUE(h.find("ToolTipPanel").activeSelf());
        const glm::vec2 pointer = h.scene().input().mousePosition;
        ASSERT_EQ(pointer, h.scene().system<UiSystem>().screenCenterOf(h.find(spot.trigger)));

        const glm::vec2 expected =
            spot.pivot.x >= 0.0f ? spot.pivot : glm::vec2(pointer.x / screen.x, pointer.y / screen.y - 0.85f);
        EXPECT_NEAR(panel.pivot().x, expected.x, 1e-6f);
        EXPECT_NEAR(panel.pivot().y, expected.y, 1e-6f);

        // The pivot point of the panel's rectangle sits on the pointer.
        const UiRect rect = panel.screenRect();
        // A pivot may lie outside the rectangle: with y at -0.35 and a height of 100, the point is
        // 35 below the rectangle's minimum y.
        const glm::vec2 pivotPoint = rect.min + rect.size() * panel.pivot();
        EXPECT_NEAR(pivotPoint.x, pointer.x, 0.01f);
        EXPECT_NEAR(pivotPoint.y, pointer.y, 0.01f);
    }
}
} // namespace deepshaft::test

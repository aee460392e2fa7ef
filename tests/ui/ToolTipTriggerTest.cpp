#include "ui/ToolTipTrigger.h"

#include "platform/ui/Text.h"

#include "support/SceneHarness.h"
#include "ui/ToolTipSystem.h"
#include "world/WorldTestSteps.h"

#include <gtest/gtest.h>

namespace deepshaft::test
{
// world_ui_tooltip.json: InfoButton (header "Resource pad") and CornerButton (no header, content "Jump")
// carry triggers; PlainButton carries none. The panel starts hidden. A tap leaves the mouse over the widget.
TEST(ToolTipTrigger, PointerOverTheWidgetShowsItsTextsAndLeavingHidesThem)
{
    SceneHarness h("world_ui_tooltip.json");
    ASSERT_TRUE(h.started()) << logText(h);
    SceneObject panel = h.find("ToolTipPanel");
    ASSERT_FALSE(panel.activeSelf());

    h.tap("InfoButton");
    EXPECT_TRUE(panel.activeSelf());
    EXPECT_TRUE(h.find("Header").activeSelf());
    EXPECT_EQ(h.get<Text>("Header").text, "Resource pad");
    EXPECT_EQ(h.get<Text>("Content").text, "Stand in the zone to charge the blue meter");

    h.tap("PlainButton");
    EXPECT_FALSE(panel.activeSelf());
}

TEST(ToolTipTrigger, AnotherTriggerReplacesTheTexts)
{
    SceneHarness h("world_ui_tooltip.json");
    ASSERT_TRUE(h.started()) << logText(h);

    h.tap("InfoButton");
    h.tap("CornerButton"); // leaving the first and entering the second in one move

    EXPECT_TRUE(h.find("ToolTipPanel").activeSelf());
    EXPECT_EQ(h.get<Text>("Content").text, "Jump");
    EXPECT_FALSE(h.find("Header").activeSelf());
    EXPECT_EQ(h.get<Text>("Header").text, "Resource pad"); // hidden, not cleared
}

TEST(ToolTipSystem, CallsWithoutARegisteredPanelDoNothing)
{
    SceneHarness h("world_ui_tooltip.json");
    ASSERT_TRUE(h.started()) << logText(h);
    h.scene().destroy(h.find("ToolTipSystem"));

    ToolTipSystem::Show("content", "header");
    h.frame();

    EXPECT_FALSE(h.find("ToolTipPanel").activeSelf());
    EXPECT_EQ(h.get<Text>("Content").text, "");
}
} // namespace deepshaft::test

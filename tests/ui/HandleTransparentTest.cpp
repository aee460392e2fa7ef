#include "platform/ui/Image.h"

#include "support/SceneHarness.h"
#include "ui/ControlFader.h"
#include "world/WorldTestSteps.h"

#include <gtest/gtest.h>

namespace deepshaft::test
{
namespace
{
glm::vec4 colorOf(SceneHarness& h, const char* name)
{
    return h.get<Image>(name).color;
}
} // namespace

// world_ui_faders.json: the stick (0.2, 0.4, 0.6, 0.9) with children StickArea and StickFrame
// (0.9, 0.1, 0.3, 0.8); its pointer down and up are bound to the two toggles.
TEST(HandleTransparent, TogglesTheStickAndItsSecondChildKeepingTheirColours)
{
    SceneHarness h("world_ui_faders.json");
    ASSERT_TRUE(h.started()) << logText(h);
    h.frame();
    ControlFader& fader = h.get<ControlFader>("Stick");

    fader.toggleHandleTransparent();
    EXPECT_EQ(colorOf(h, "Stick"), glm::vec4(0.2f, 0.4f, 0.6f, 0.2f));
    EXPECT_EQ(colorOf(h, "StickFrame"), glm::vec4(0.9f, 0.1f, 0.3f, 0.2f));
    EXPECT_EQ(colorOf(h, "StickArea"), glm::vec4(1.0f, 1.0f, 1.0f, 0.5f)); // the first child is not the frame

    fader.toggleHandleNormal();
    EXPECT_EQ(colorOf(h, "Stick"), glm::vec4(0.2f, 0.4f, 0.6f, 0.7f));
    EXPECT_EQ(colorOf(h, "StickFrame"), glm::vec4(0.9f, 0.1f, 0.3f, 0.7f));
}

TEST(HandleTransparent, TouchAndReleaseLeaveTheStickSoft)
{
    SceneHarness h("world_ui_faders.json");
    ASSERT_TRUE(h.started()) << logText(h);

    h.tap("Stick"); // in the very first frame, before any start-up has run

    EXPECT_FLOAT_EQ(colorOf(h, "Stick").a, 0.7f);
    EXPECT_FLOAT_EQ(colorOf(h, "StickFrame").a, 0.7f);
}
} // namespace deepshaft::test

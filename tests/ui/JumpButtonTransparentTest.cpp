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

// world_ui_faders.json: the jump button (0.1, 0.9, 0.2, 0.6) with children JumpFrame (0.7, 0.7, 0.1, 0.4)
// and JumpIcon; its pointer down and up are bound to the two toggles.
TEST(JumpButtonTransparent, TogglesTheButtonAndItsFirstChildKeepingTheirColours)
{
    SceneHarness h("world_ui_faders.json");
    ASSERT_TRUE(h.started()) << logText(h);
    h.frame();
    ControlFader& fader = h.get<ControlFader>("JumpButton");

    fader.toggleHandleTransparent();
    EXPECT_EQ(colorOf(h, "JumpButton"), glm::vec4(0.1f, 0.9f, 0.2f, 0.2f));
    EXPECT_EQ(colorOf(h, "JumpFrame"), glm::vec4(0.7f, 0.7f, 0.1f, 0.2f));
    EXPECT_EQ(colorOf(h, "JumpIcon"), glm::vec4(0.3f, 0.3f, 0.3f, 0.3f)); // the second child is not the frame

    fader.toggleHandleNormal();
    EXPECT_EQ(colorOf(h, "JumpButton"), glm::vec4(0.1f, 0.9f, 0.2f, 1.0f));
    EXPECT_EQ(colorOf(h, "JumpFrame"), glm::vec4(0.7f, 0.7f, 0.1f, 1.0f));
}

TEST(JumpButtonTransparent, TouchAndReleaseLeaveTheButtonOpaque)
{
    SceneHarness h("world_ui_faders.json");
    ASSERT_TRUE(h.started()) << logText(h);
    h.frame();

    h.tap("JumpButton");

    EXPECT_FLOAT_EQ(colorOf(h, "JumpButton").a, 1.0f);
    EXPECT_FLOAT_EQ(colorOf(h, "JumpFrame").a, 1.0f);
    EXPECT_FLOAT_EQ(colorOf(h, "JumpIcon").a, 0.3f);
}

// The one fader with its own fields: "Dial" rests at 0.5 and names its fourth child as the frame, which it
// does not have, so only the dial itself fades and its one child keeps its colour.
TEST(ControlFader, FieldsSetTheRestingOpacityAndAFrameChildThatIsMissingFadesNothingElse)
{
    SceneHarness h("world_ui_faders.json");
    ASSERT_TRUE(h.started()) << logText(h);
    h.frame();
    ControlFader& fader = h.get<ControlFader>("Dial");

    fader.toggleHandleTransparent();
    EXPECT_EQ(colorOf(h, "Dial"), glm::vec4(0.5f, 0.5f, 0.5f, 0.2f));
    fader.toggleHandleNormal();
    EXPECT_EQ(colorOf(h, "Dial"), glm::vec4(0.5f, 0.5f, 0.5f, 0.5f));
    EXPECT_EQ(colorOf(h, "DialFrame"), glm::vec4(0.4f, 0.4f, 0.4f, 0.4f));
}
} // namespace deepshaft::test

// The control fader under its three scene names: HandleTransparent (the stick, frame at its second child,
// resting at 0.7), JumpButtonTransparent (the jump button, frame at its first child, resting opaque) and
// ControlFader with its own fields. world_ui_faders.json binds the stick's and the button's pointer down
// and up to the two toggles.
#include "ui/ControlFader.h"

#include "platform/ui/Image.h"

#include "support/SceneHarness.h"
#include "world/WorldTestSteps.h"

#include <gtest/gtest.h>

#include <string>

namespace deepshaft::test
{
namespace
{
glm::vec4 colorOf(SceneHarness& h, const std::string& name)
{
    return h.get<Image>(name).color;
}

struct FaderCase
{
    const char* name;
    const char* control;
    glm::vec3 controlRgb;
    const char* frame; // the child that fades with the control; null for none
    glm::vec3 frameRgb;
    const char* unfaded; // a child that keeps its colour throughout
    glm::vec4 unfadedColor;
    float normalAlpha;
};

const FaderCase kFaderCases[] = {
    {"StickFadesItsSecondChild",
     "Stick",
     {0.2f, 0.4f, 0.6f},
     "StickFrame",
     {0.9f, 0.1f, 0.3f},
     "StickArea",
     {1.0f, 1.0f, 1.0f, 0.5f},
     0.7f},
    {"JumpButtonFadesItsFirstChild",
     "JumpButton",
     {0.1f, 0.9f, 0.2f},
     "JumpFrame",
     {0.7f, 0.7f, 0.1f},
     "JumpIcon",
     {0.3f, 0.3f, 0.3f, 0.3f},
     1.0f},
    // "Dial" rests at 0.5 and names its fourth child as the frame, which it does not have, so only the dial
    // itself fades.
    {"FieldsSetTheRestingOpacityAndAMissingFrameFadesNothingElse",
     "Dial",
     {0.5f, 0.5f, 0.5f},
     nullptr,
     {},
     "DialFrame",
     {0.4f, 0.4f, 0.4f, 0.4f},
     0.5f},
};

class ControlFaderToggles : public testing::TestWithParam<FaderCase>
{
};

TEST_P(ControlFaderToggles, FadeTheControlAndItsFrameKeepingTheirColours)
{
    const FaderCase& c = GetParam();
    SceneHarness h("world_ui_faders.json");
    ASSERT_TRUE(h.started()) << logText(h);
    h.frame();
    ControlFader& fader = h.get<ControlFader>(c.control);

    fader.toggleHandleTransparent();
    EXPECT_EQ(colorOf(h, c.control), glm::vec4(c.controlRgb, 0.2f));
    if (c.frame != nullptr)
    {
        EXPECT_EQ(colorOf(h, c.frame), glm::vec4(c.frameRgb, 0.2f));
    }
    EXPECT_EQ(colorOf(h, c.unfaded), c.unfadedColor);

    fader.toggleHandleNormal();
    EXPECT_EQ(colorOf(h, c.control), glm::vec4(c.controlRgb, c.normalAlpha));
    if (c.frame != nullptr)
    {
        EXPECT_EQ(colorOf(h, c.frame), glm::vec4(c.frameRgb, c.normalAlpha));
    }
    EXPECT_EQ(colorOf(h, c.unfaded), c.unfadedColor);
}

INSTANTIATE_TEST_SUITE_P(ControlFader, ControlFaderToggles, testing::ValuesIn(kFaderCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HandleTransparent, TouchAndReleaseLeaveTheStickSoft)
{
    SceneHarness h("world_ui_faders.json");
    ASSERT_TRUE(h.started()) << logText(h);

    h.tap("Stick"); // in the very first frame, before any start-up has run

    EXPECT_FLOAT_EQ(colorOf(h, "Stick").a, 0.7f);
    EXPECT_FLOAT_EQ(colorOf(h, "StickFrame").a, 0.7f);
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
} // namespace
} // namespace deepshaft::test

// Fingers played by scripts (and the autopilot's people's thumbs) reach the stick as a thumb on the glass
// would, snapped to its eight directions, while `stick H V` still sets the axes exactly; `state` reports what
// the movement reads.
#include "platform/ui/Widget.h"

#include "app/GameRuntime.h"
#include "app/ScriptRunner.h"
#include "app/ScriptedInput.h"
#include "app/WindowInputMapper.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <sstream>
#include <string>

namespace deepshaft::test
{
namespace
{
class ScriptedFingers : public testing::Test
{
  protected:
    void SetUp() override
    {
        RuntimeOptions options;
        options.dataDir = data.str();
        options.screenSize = {1280.0f, 720.0f};
        runtime = std::make_unique<GameRuntime>(options);
        ASSERT_TRUE(runtime->start());
        runner = std::make_unique<ScriptRunner>(*runtime, 1.0f / 60.0f, out, err);
        ASSERT_TRUE(run("tap PlayButton"));
        ASSERT_TRUE(run("frames 2"));
    }

    bool run(const std::string& line) { return runner->run(line, 1); }

    // The stick's axes as `state` reports them.
    glm::vec2 stateStick()
    {
        out.str("");
        EXPECT_TRUE(run("state"));
        const nlohmann::json s = nlohmann::json::parse(out.str());
        return {s["stick"][0].get<float>(), s["stick"][1].get<float>()};
    }

    // The window pixel (top left) at `radii` pad radii from the stick's centre.
    std::string at(glm::vec2 radii)
    {
        const UiRect rect = runtime->scene().find("Joystick").component<Widget>()->screenRect();
        const glm::vec2 p = rect.center() + radii * rect.size() * 0.5f;
        return std::to_string(p.x) + " " + std::to_string(720.0f - p.y);
    }

    TempDir data;
    std::unique_ptr<GameRuntime> runtime;
    std::unique_ptr<ScriptRunner> runner;
    std::ostringstream out, err;
};

glm::vec2 along(float degrees, float length)
{
    const float a = glm::radians(degrees);
    return glm::vec2(std::cos(a), std::sin(a)) * length;
}

TEST_F(ScriptedFingers, ThumbOffAnAxisSteersAlongItAndLiftsToStill)
{
    ASSERT_TRUE(run("touch 0 " + at({0.0f, 0.0f})));
    ASSERT_TRUE(run("touch 0 " + at(along(16.0f, 0.9f))));
    ASSERT_TRUE(run("frames 1"));
    glm::vec2 stick = stateStick();
    EXPECT_NEAR(stick.x, 0.9f, 1e-3f);
    EXPECT_EQ(stick.y, 0.0f);
    // The thumb slid toward the diagonal: both axes, equal.
    ASSERT_TRUE(run("touch 0 " + at(along(50.0f, 0.9f))));
    ASSERT_TRUE(run("frames 1"));
    stick = stateStick();
    EXPECT_NEAR(stick.x, 0.9f * std::sqrt(0.5f), 1e-3f);
    EXPECT_NEAR(stick.y, stick.x, 1e-5f);
    ASSERT_TRUE(run("untouch 0"));
    ASSERT_TRUE(run("frames 1"));
    EXPECT_EQ(stateStick(), glm::vec2(0.0f));
    // A finger not down cannot be lifted.
    EXPECT_FALSE(run("untouch 0"));
    EXPECT_NE(err.str().find("finger 0 is not down"), std::string::npos);
}

TEST_F(ScriptedFingers, StickCommandSetsTheAxesExactlyEvenAfterAFinger)
{
    ASSERT_TRUE(run("touch 0 " + at({0.0f, 0.0f})));
    ASSERT_TRUE(run("untouch 0"));
    ASSERT_TRUE(run("stick 0.3 0.6"));
    ASSERT_TRUE(run("frames 1"));
    const glm::vec2 stick = stateStick();
    EXPECT_NEAR(stick.x, 0.3f, 1e-3f);
    EXPECT_NEAR(stick.y, 0.6f, 1e-3f);
}

TEST_F(ScriptedFingers, AThumbHeldByAxesIsSnappedWhereTheStickCommandIsNot)
{
    // The autopilot's people push by axes a few degrees off the one they mean: the stick snaps them onto it,
    // where the same axes through the stick command reach the movement as they are, both axes at once.
    ScriptedInput input(*runtime);
    const glm::vec2 off = along(6.0f, 0.9f);
    ASSERT_TRUE(input.thumb(off.x, off.y));
    runtime->frame(1.0f / 60.0f);
    glm::vec2 stick = stateStick();
    EXPECT_NEAR(stick.x, 0.9f, 1e-3f);
    EXPECT_EQ(stick.y, 0.0f);
    ASSERT_TRUE(input.stick(off.x, off.y));
    runtime->frame(1.0f / 60.0f);
    stick = stateStick();
    EXPECT_NEAR(stick.x, off.x, 1e-3f);
    EXPECT_NEAR(stick.y, off.y, 1e-3f);
    ASSERT_TRUE(input.thumb(0.0f, 0.0f));
    runtime->frame(1.0f / 60.0f);
    EXPECT_EQ(stateStick(), glm::vec2(0.0f));
}

TEST_F(ScriptedFingers, KeyboardKeepsItsEightDirections)
{
    WindowInputMapper keys;
    keys.setWindow({1280.0f, 720.0f}, {1280.0f, 720.0f});
    const struct
    {
        StickKey a, b;
        glm::vec2 expected;
    } cases[] = {{StickKey::Up, StickKey::Up, {0.0f, 1.0f}},
                 {StickKey::Right, StickKey::Down, {std::sqrt(0.5f), -std::sqrt(0.5f)}},
                 {StickKey::Left, StickKey::Left, {-1.0f, 0.0f}}};
    for (const auto& c : cases)
    {
        keys.releaseStickKeys();
        keys.setStickKey(c.a, true);
        keys.setStickKey(c.b, true);
        keys.steerByKeys();
        runtime->frame(1.0f / 60.0f);
        const glm::vec2 stick = stateStick();
        EXPECT_NEAR(stick.x, c.expected.x, 1e-5f);
        EXPECT_NEAR(stick.y, c.expected.y, 1e-5f);
    }
}

TEST_F(ScriptedFingers, BadFingerLinesAreRefusedWithTheirUsage)
{
    for (const char* line : {"touch", "touch 0 1", "touch -1 5 5", "touch 100 5 5", "touch 0.5 5 5", "touch 0 nan 5",
                             "touch 0 5 1e9", "untouch", "untouch x", "untouch 1 2"})
    {
        err.str("");
        EXPECT_FALSE(run(line)) << line;
        EXPECT_NE(err.str().find("usage: "), std::string::npos) << line;
    }
}
} // namespace
} // namespace deepshaft::test

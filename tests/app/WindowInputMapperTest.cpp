// The window's input as the game receives it: mouse and finger positions in the game's pixels, finger
// ids, the keyboard's commands, and whole runs of the built-in scene played with the mouse alone or with
// the keys, fed through the mapper exactly as the windowed game feeds SDL's events.
#include "app/WindowInputMapper.h"

#include "platform/core/Scene.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/Widget.h"

#include "app/GameRuntime.h"
#include "flow/GameManager.h"
#include "player/PlayerController.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace deepshaft
{
namespace
{
// --- The pure mapping

struct MouseCase
{
    const char* name;
    glm::vec2 window;   // window units
    glm::vec2 drawable; // pixels
    glm::vec2 at;       // window units from the top left
    glm::vec2 screen;   // expected drawable pixels from the lower left
};
const MouseCase kMouseCases[] = {
    {"TopLeftCornerIsTheTopOfTheScreen", {1280, 720}, {1280, 720}, {0, 0}, {0, 720}},
    {"BottomRightCorner", {1280, 720}, {1280, 720}, {1280, 720}, {1280, 0}},
    {"HighDpiDoublesThePixels", {640, 360}, {1280, 720}, {100, 50}, {200, 620}},
    {"UnevenScaleFollowsEachAxis", {800, 600}, {1600, 900}, {400, 300}, {800, 450}},
};

class MouseMapping : public testing::TestWithParam<MouseCase>
{
};

TEST_P(MouseMapping, WindowUnitsBecomeLowerLeftDrawablePixels)
{
    const MouseCase& c = GetParam();
    WindowInputMapper mapper;
    mapper.setWindow(c.window, c.drawable);
    const PointerInput down = mapper.mouseButton(true, c.at);
    EXPECT_EQ(down.phase, PointerPhase::Down);
    EXPECT_EQ(down.pointerId, kMousePointerId);
    EXPECT_EQ(down.position, c.screen);
    const PointerInput move = mapper.mouseMotion(c.at);
    EXPECT_EQ(move.phase, PointerPhase::Move);
    EXPECT_EQ(move.position, c.screen);
    EXPECT_EQ(mapper.mouseButton(false, c.at).phase, PointerPhase::Up);
}
INSTANTIATE_TEST_SUITE_P(Table, MouseMapping, testing::ValuesIn(kMouseCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WindowInputMapper, FingersTakeTheSmallestFreeIdInTheOrderTheyGoDown)
{
    WindowInputMapper mapper;
    mapper.setWindow({1280, 720}, {1280, 720});
    // SDL's finger ids are large and arbitrary; the game's are 0, 1, 2 by order of going down.
    const PointerInput a = mapper.fingerDown(7, 9001, {0.25f, 0.5f});
    const PointerInput b = mapper.fingerDown(7, 42, {0.75f, 0.25f});
    EXPECT_EQ(a.pointerId, 0);
    EXPECT_EQ(b.pointerId, 1);
    EXPECT_EQ(a.position, glm::vec2(320.0f, 360.0f));
    EXPECT_EQ(b.position, glm::vec2(960.0f, 540.0f));
    EXPECT_EQ(mapper.fingersDown(), 2);

    // Both move at once, each under its own id.
    PointerInput p;
    ASSERT_TRUE(mapper.fingerMotion(7, 42, {0.5f, 0.5f}, p));
    EXPECT_EQ(p.pointerId, 1);
    EXPECT_EQ(p.phase, PointerPhase::Move);
    ASSERT_TRUE(mapper.fingerMotion(7, 9001, {0.0f, 1.0f}, p));
    EXPECT_EQ(p.pointerId, 0);
    EXPECT_EQ(p.position, glm::vec2(0.0f, 0.0f));

    // The first finger lifts; a new finger takes its id back, the second keeps its own.
    ASSERT_TRUE(mapper.fingerUp(7, 9001, {0.0f, 1.0f}, p));
    EXPECT_EQ(p.phase, PointerPhase::Up);
    EXPECT_EQ(p.pointerId, 0);
    EXPECT_EQ(mapper.fingerDown(7, 5, {0.5f, 0.5f}).pointerId, 0);
    EXPECT_EQ(mapper.fingerDown(8, 42, {0.5f, 0.5f}).pointerId, 2); // same finger number, other device
    ASSERT_TRUE(mapper.fingerMotion(7, 42, {0.5f, 0.5f}, p));
    EXPECT_EQ(p.pointerId, 1);

    // A finger that never went down here (pressed before the window had focus) is ignored.
    EXPECT_FALSE(mapper.fingerMotion(7, 12345, {0.5f, 0.5f}, p));
    EXPECT_FALSE(mapper.fingerUp(7, 12345, {0.5f, 0.5f}, p));
}

struct KeysCase
{
    const char* name;
    std::vector<StickKey> held;
    glm::vec2 axes;
};

class KeyboardAxes : public testing::TestWithParam<KeysCase>
{
};

TEST_P(KeyboardAxes, HeldKeysGiveAUnitDirection)
{
    WindowInputMapper mapper;
    for (StickKey k : GetParam().held)
        mapper.setStickKey(k, true);
    const glm::vec2 axes = mapper.keyboardAxes();
    EXPECT_NEAR(axes.x, GetParam().axes.x, 1e-5f);
    EXPECT_NEAR(axes.y, GetParam().axes.y, 1e-5f);
    mapper.releaseStickKeys();
    EXPECT_EQ(mapper.keyboardAxes(), glm::vec2(0.0f));
}
INSTANTIATE_TEST_SUITE_P(
    Table, KeyboardAxes,
    testing::Values(KeysCase{"None", {}, {0, 0}}, KeysCase{"Up", {StickKey::Up}, {0, 1}},
                    KeysCase{"Left", {StickKey::Left}, {-1, 0}},
                    KeysCase{"DiagonalHasLengthOne", {StickKey::Down, StickKey::Right}, {0.70710678f, -0.70710678f}},
                    KeysCase{"OppositeKeysCancel", {StickKey::Left, StickKey::Right, StickKey::Up}, {0, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Runs of the built-in scene

// The built-in scene on a high-DPI window: 640 x 360 window units, 1280 x 720 drawable pixels.
class WindowInputRun : public testing::Test
{
  protected:
    static RuntimeOptions options(const std::string& dataDir)
    {
        RuntimeOptions o;
        o.dataDir = dataDir;
        o.screenSize = {1280.0f, 720.0f};
        return o;
    }
    void SetUp() override
    {
        runtime.scene().setCulture(Culture::invariant());
        ASSERT_TRUE(runtime.start());
        mapper.setWindow({640.0f, 360.0f}, {1280.0f, 720.0f});
    }
    void frames(int count)
    {
        for (int i = 0; i < count; ++i)
            runtime.frame(1.0f / 60.0f);
    }
    // Where a screen point (drawable pixels from the lower left) is in window units, as SDL reports it.
    static glm::vec2 windowPoint(glm::vec2 screen) { return {screen.x / 2.0f, (720.0f - screen.y) / 2.0f}; }
    glm::vec2 centreOf(const std::string& name)
    {
        return runtime.scene().system<UiSystem>().screenCenterOf(runtime.scene().find(name));
    }
    // The mouse events of the windowed game, one frame each.
    void mouseDown(glm::vec2 screen)
    {
        runtime.queuePointer(mapper.mouseButton(true, windowPoint(screen)));
        frames(1);
    }
    void mouseMove(glm::vec2 screen)
    {
        runtime.queuePointer(mapper.mouseMotion(windowPoint(screen)));
        frames(1);
    }
    void mouseUp(glm::vec2 screen)
    {
        runtime.queuePointer(mapper.mouseButton(false, windowPoint(screen)));
        frames(1);
    }
    void click(const std::string& name)
    {
        const glm::vec2 at = centreOf(name);
        mouseMove(at);
        runtime.queuePointer(mapper.mouseButton(true, windowPoint(at)));
        runtime.queuePointer(mapper.mouseButton(false, windowPoint(at)));
        frames(1);
    }
    PlayerController& player() { return *PlayerController::instance; }
    const Joystick& joystick() { return *runtime.scene().find("Joystick").component<Joystick>(); }

    test::TempDir data;
    GameRuntime runtime{options(data.str())};
    WindowInputMapper mapper;
};

TEST_F(WindowInputRun, MouseAloneEntersSteersJumpsAndTurnsTheCamera)
{
    // 1. Press Play.
    click("PlayButton");
    ASSERT_NE(GameManager::registered(), nullptr);
    ASSERT_TRUE(GameManager::registered()->GameStarted());
    ASSERT_NE(PlayerController::instance, nullptr);

    // 2. Drag the joystick forward: the stick reads forward and the character walks away from the camera.
    const Widget& pad = *runtime.scene().find("Joystick").component<Widget>();
    const glm::vec2 stickCentre = pad.screenRect().center();
    const glm::vec3 before = player().object().transform().worldPosition();
    mouseDown(stickCentre);
    mouseMove(stickCentre + glm::vec2(0.0f, pad.screenRect().size().y * 0.5f));
    EXPECT_GT(joystick().vertical(), 0.9f);
    EXPECT_NEAR(joystick().horizontal(), 0.0f, 0.05f);
    frames(6);
    EXPECT_TRUE(GameManager::registered()->PlayerActive());
    const glm::vec3 walked = player().object().transform().worldPosition();
    EXPECT_GT(walked.z - before.z, 0.5f);
    mouseUp(stickCentre + glm::vec2(0.0f, pad.screenRect().size().y * 0.5f));
    EXPECT_EQ(joystick().vertical(), 0.0f);

    // 3. Click jump: the character rises off the floor.
    const float floorY = player().object().transform().worldPosition().y;
    click("JumpButton");
    float highest = floorY;
    for (int i = 0; i < 12; ++i)
    {
        frames(1);
        highest = std::max(highest, player().object().transform().worldPosition().y);
    }
    EXPECT_GT(highest - floorY, 1.0f);

    // 4. Drag elsewhere on the screen (the look field): the camera turns with the drag.
    const float angle = player().CameraAngle;
    const glm::vec2 from{640.0f, 500.0f};
    EXPECT_EQ(runtime.scene().system<UiSystem>().hitTest(from), runtime.scene().find("TouchField"));
    mouseDown(from);
    mouseMove(from + glm::vec2(120.0f, 0.0f));
    mouseMove(from + glm::vec2(240.0f, 0.0f));
    mouseUp(from + glm::vec2(240.0f, 0.0f));
    EXPECT_GT(std::abs(player().CameraAngle - angle), 10.0f);
    // The stick was left alone by the look drag.
    EXPECT_EQ(joystick().vertical(), 0.0f);
}

TEST_F(WindowInputRun, KeysSteerJumpAndPauseWhileTheMouseTurnsTheCamera)
{
    click("PlayButton");
    ASSERT_TRUE(GameManager::registered()->GameStarted());
    const glm::vec3 start = player().object().transform().worldPosition();

    // W held: the player's input reads forward frame after frame and the character walks away from the
    // camera, while the mouse drags the look field; the on-screen stick itself is never pressed.
    mapper.setStickKey(StickKey::Up, true);
    const float angle = player().CameraAngle;
    const glm::vec2 from{640.0f, 500.0f};
    for (int i = 0; i < 8; ++i)
    {
        mapper.steerByKeys();
        if (i == 2)
            runtime.queuePointer(mapper.mouseButton(true, windowPoint(from)));
        if (i > 2)
            runtime.queuePointer(mapper.mouseMotion(windowPoint(from + glm::vec2(40.0f * (i - 2), 0.0f))));
        frames(1);
        EXPECT_EQ(player().input.move(), glm::vec2(0.0f, 1.0f)) << "frame " << i;
        EXPECT_FALSE(joystick().held());
    }
    EXPECT_TRUE(GameManager::registered()->PlayerActive());
    EXPECT_GT(player().object().transform().worldPosition().z - start.z, 0.5f);
    EXPECT_GT(std::abs(player().CameraAngle - angle), 10.0f);

    // Space jumps: the character rises off the floor.
    runtime.queuePointer(mapper.mouseButton(false, windowPoint(from)));
    mapper.setStickKey(StickKey::Up, false);
    mapper.steerByKeys();
    frames(30);
    const float floorY = player().object().transform().worldPosition().y;
    WindowInputMapper::pressControlKey(ControlKey::Jump);
    float highest = floorY;
    for (int i = 0; i < 12; ++i)
    {
        frames(1);
        highest = std::max(highest, player().object().transform().worldPosition().y);
    }
    EXPECT_GT(highest - floorY, 1.0f);

    // Escape pauses: the stick is hidden, so the held keys no longer steer.
    mapper.setStickKey(StickKey::Right, true);
    mapper.steerByKeys();
    WindowInputMapper::pressControlKey(ControlKey::PauseOrResume);
    ASSERT_TRUE(GameManager::registered()->GamePaused());
    frames(1);
    EXPECT_EQ(player().input.move(), glm::vec2(0.0f));
    // Space does nothing while the jump control is hidden.
    const int jumps = player().movement.jumpCount;
    WindowInputMapper::pressControlKey(ControlKey::Jump);
    EXPECT_EQ(player().movement.jumpCount, jumps);

    // Escape again resumes with D still down: the keys steer again.
    WindowInputMapper::pressControlKey(ControlKey::PauseOrResume);
    ASSERT_FALSE(GameManager::registered()->GamePaused());
    frames(1);
    EXPECT_EQ(player().input.move(), glm::vec2(1.0f, 0.0f));

    // Losing focus lets go of the keys and pauses the run.
    mapper.loseFocus();
    EXPECT_TRUE(GameManager::registered()->GamePaused());
    WindowInputMapper::pressControlKey(ControlKey::PauseOrResume);
    frames(1);
    EXPECT_EQ(player().input.move(), glm::vec2(0.0f));
}

TEST_F(WindowInputRun, TheRecorderSeesEachFrameAsTheRulesReadIt)
{
    click("PlayButton");
    std::vector<PlayerInput> recorded;
    player().input.setRecorder([&](const PlayerInput& frame) { recorded.push_back(frame); });
    mapper.setStickKey(StickKey::Left, true);
    mapper.steerByKeys();
    frames(2);
    WindowInputMapper::pressControlKey(ControlKey::Jump);
    frames(1);
    ASSERT_EQ(recorded.size(), 3u);
    EXPECT_EQ(recorded[0], (PlayerInput{{-1.0f, 0.0f}, false, {0.0f, 0.0f}}));
    EXPECT_EQ(recorded[2], (PlayerInput{{-1.0f, 0.0f}, true, {0.0f, 0.0f}}));

    // A played-back frame takes the controls' place: the keys still say left, the rules read the frame.
    player().input.setPlayback(PlayerInput{{0.0f, -1.0f}, false, {3.0f, 0.0f}});
    const float angle = player().CameraAngle;
    frames(1);
    EXPECT_EQ(recorded.back().move, glm::vec2(0.0f, -1.0f));
    EXPECT_FLOAT_EQ(player().CameraAngle - angle, 3.0f * player().CameraAngleSpeed);
}
} // namespace
} // namespace deepshaft

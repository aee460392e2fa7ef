// The windowed game, run for real on the offscreen video driver: the built `deepshaft` plays a script
// and writes a screenshot, and the picture is checked where the scene puts things. The same script is
// replayed here without a window (recorded runs repeat exactly), so the checks know where each control,
// label and the character are on screen.
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/io/DataFolder.h"
#include "platform/render/CameraMath.h"
#include "platform/runtime/SceneFrameBuilder.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/Widget.h"

#include "app/GameRuntime.h"
#include "app/ScriptRunner.h"
#include "persistence/SaveSystem.h"
#include "player/PlayerController.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <sys/wait.h>

namespace deepshaft
{
namespace
{
// Starts the built game as a child process, collects its exit code and output, and for the picture
// tests compares its screenshot with a replay of the same script in this process. The replay
// supplies widget rectangles, colours and the camera's matrices, which turn names and world points
// into pixels to sample in the screenshot. A picture test therefore calls shoot before any helper
// that reads `shot`, `replay` or `frame`, and saveRecord, where needed, before shoot. The tests of
// options and exits call runGame alone and look only at its exit code and text.
constexpr int kWidth = 1280, kHeight = 720;

// One pixel's channels from 0 to 255, held as ints so that differences can go below zero without
// wrapping.
struct Rgb
{
    int r = 0, g = 0, b = 0;
};

struct Picture
{
    int width = 0;
    int height = 0;
    // Four bytes per pixel, row after row from the top.
    std::vector<unsigned char> rgba;

    // A position outside the picture reads the nearest edge pixel. The picture must hold at least
    // one pixel, or the clamps would get an upper bound below the lower one.
    Rgb at(int x, int y) const
    {
        x = std::clamp(x, 0, width - 1);
        y = std::clamp(y, 0, height - 1);
        // In a picture 1280 wide, pixel (3, 2) starts at byte (2 * 1280 + 3) * 4 = 10252. The cast
        // comes first so the product is computed as size_t.
        const unsigned char* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
        return {p[0], p[1], p[2]};
    }
    // Fractions are cut off, not rounded: (10.9, 4.2) reads pixel (10, 4).
    Rgb at(glm::vec2 p) const { return at(static_cast<int>(p.x), static_cast<int>(p.y)); }
};

std::optional<Picture> readPng(const std::string& path)
{
    int w = 0, h = 0, channels = 0;
    // The final 4 makes the decoder deliver RGBA whatever the file holds; `channels` only receives
    // the file's own count.
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (data == nullptr)
        return std::nullopt;
    // The pixels are copied into the vector before the decoder's buffer is freed.
    Picture picture{w, h, std::vector<unsigned char>(data, data + static_cast<std::size_t>(w) * h * 4)};
    stbi_image_free(data);
    return picture;
}

// Maps 0..1 to 0..255 with rounding, so 0.5 becomes 128. Nothing is clamped, and alpha is dropped.
Rgb toRgb(glm::vec4 c)
{
    return {static_cast<int>(std::lround(c.r * 255.0f)), static_cast<int>(std::lround(c.g * 255.0f)),
            static_cast<int>(std::lround(c.b * 255.0f))};
}

// Each channel must be within the tolerance by itself; one channel far off is enough to fail.
bool near(Rgb c, Rgb expected, int tolerance)
{
    return std::abs(c.r - expected.r) <= tolerance && std::abs(c.g - expected.g) <= tolerance &&
           std::abs(c.b - expected.b) <= tolerance;
}

// The sum over the three channels, from 0 for equal colours to 765 between black and white.
int difference(Rgb a, Rgb b)
{
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

std::string describe(Rgb c)
{
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

// A rectangle of the interface in the picture's top-left pixels.
struct Box
{
    // `min` is the top-left corner and `max` the bottom-right, since y grows downwards here.
    glm::vec2 min, max;
    glm::vec2 centre() const { return (min + max) * 0.5f; }
    glm::vec2 size() const { return max - min; }
};

struct GameRun
{
    // Stays -1 when the command did not exit normally, which matches none of the codes the tests
    // expect.
    int exitCode = -1;
    std::string output;
};

// Runs the built game with the offscreen video driver and the dummy audio driver. In the sanitizer build
// its exit is checked for leaks like every test's: a leak makes the exit code nonzero.
GameRun runGame(const std::string& arguments, const std::string& folder, const std::string& videoDriver = "offscreen")
{
    // Each run overwrites this log, but the data folder beside it stays, so several runs within
    // one test share their save and settings.
    const std::string log = folder + "/game.log";
    // Paths are wrapped in single quotes for the shell, so a path given here must not contain one.
    // Both output streams end up in the log.
    const std::string command = "SDL_VIDEODRIVER=" + videoDriver + " SDL_AUDIODRIVER=dummy LC_ALL=C " +
                                std::string(DEEPSHAFT_GAME_EXE) + " --data-dir '" + folder + "/data' " + arguments +
                                " > '" + log + "' 2>&1";
    GameRun run;
    // std::system returns a wait status, not the exit code itself, so the code has to be unpacked
    // from it.
    const int status = std::system(command.c_str());
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    run.output = text.str();
    return run;
}

std::string scriptPath(const std::string& script)
{
    return std::string(DEEPSHAFT_TEST_DIR) + "/scripts/" + script;
}

// Holds one test's two data folders, its screenshot and its replay. The game and the replay save
// into different folders, so neither run can start from what the other has written.
class GameScreenshotTest : public testing::Test
{
  protected:
    // Runs the game on the script and loads its screenshot; replays the script here to know the layout.
    void shoot(const std::string& script)
    {
        const std::string png = folder.str() + "/shot.png";
        // The size written out here has to equal kWidth and kHeight: the replay is laid out with
        // those, and every sampled position relies on both layouts being the same.
        const GameRun run =
            runGame("--script '" + scriptPath(script) + "' --size 1280x720 --screenshot '" + png + "'", folder.str());
        ASSERT_EQ(run.exitCode, 0) << run.output;
        EXPECT_NE(run.output.find("info: wrote"), std::string::npos) << run.output;
        auto picture = readPng(png);
        ASSERT_TRUE(picture.has_value()) << "no readable PNG at " << png;
        // The asserts in this method end only this method, not the test that called it; callers
        // check HasFatalFailure before they use the picture.
        shot = std::move(*picture);
        ASSERT_EQ(shot.width, kWidth);
        ASSERT_EQ(shot.height, kHeight);

        RuntimeOptions options;
        options.dataDir = replayData.str();
        options.screenSize = {kWidth, kHeight};
        replay = std::make_unique<GameRuntime>(options);
        ASSERT_TRUE(replay->start());
        std::ifstream lines(scriptPath(script));
        std::ostringstream out, err;
        // Steps of a sixtieth of a second, for a replay whose pace does not depend on how fast
        // this machine runs.
        ScriptRunner runner(*replay, 1.0f / 60.0f, out, err);
        runner.setFrameHook(
            [this]
            {
                builder.build(replay->scene(), kWidth, kHeight, frame);
                return true;
            });
        std::string line;
        // Lines are numbered from 1, as in an editor, and a line that fails stops the replay with
        // the runner's error text.
        for (int n = 1; std::getline(lines, line); ++n)
            ASSERT_TRUE(runner.run(line, n)) << err.str();
        // The last script line may change the scene after the hook's latest call, so `frame` is
        // built once more to match the final state.
        builder.build(replay->scene(), kWidth, kHeight, frame);
    }

    // A save with this record, for the game and the replay alike (a deep one unlocks every character).
    void saveRecord(float recordScore)
    {
        // Depth is stored as a negative score: -12 is a record of 12 km. The file has to be in
        // both folders before shoot, because the game and the replay each start from their own.
        EngineLog quiet;
        PlayerData record;
        record.recordScore = recordScore;
        for (const std::string& dir : {folder.str() + "/data", replayData.str()})
        {
            // The game's data folder does not exist until its first run, so it is made here; a
            // folder already present is no error.
            std::filesystem::create_directories(dir);
            SaveSystem::SavePlayer(record, DataFolder(dir), quiet);
        }
    }

    Box boxOf(const std::string& name)
    {
        const SceneObject object = replay->scene().find(name);
        const Widget* widget = object.component<Widget>();
        // A method that returns a value cannot use the ASSERT macros, so a missing widget is
        // recorded as a failure and an empty box goes back to the caller.
        EXPECT_NE(widget, nullptr) << name;
        if (widget == nullptr)
            return {};
        EXPECT_TRUE(object.activeInHierarchy()) << name << " is not shown";
        const UiRect r = widget->screenRect();
        // Interface y grows upwards and picture y downwards, so the two edges swap roles: a widget
        // from y 560 to 640 in a window 720 high covers picture rows 80 to 160.
        return {{r.min.x, kHeight - r.max.y}, {r.max.x, kHeight - r.min.y}};
    }
    // Pixels in the box for which `pick` holds.
    template <class Pick> int count(const Box& box, Pick pick) const
    {
        int n = 0;
        // Both edges are cut to whole pixels and the far one is left out, so a box from 10.9 to
        // 20.9 covers pixels 10 to 19. An empty box counts 0.
        for (int y = static_cast<int>(box.min.y); y < static_cast<int>(box.max.y); ++y)
            for (int x = static_cast<int>(box.min.x); x < static_cast<int>(box.max.x); ++x)
                if (pick(shot.at(x, y)))
                    ++n;
        return n;
    }
    // A control's face: its image's colour, drawn opaque.
    void expectFaceColour(const std::string& name, glm::vec2 offsetInBox)
    {
        const Image* image = replay->scene().find(name).component<Image>();
        ASSERT_NE(image, nullptr);
        const Box box = boxOf(name);
        const Rgb expected = toRgb(image->drawColor());
        // For a box of 100 by 40 at (200, 300), the offset (0.12, 0.5) samples pixel (212, 320).
        const Rgb seen = shot.at(box.min + box.size() * offsetInBox);
        EXPECT_TRUE(near(seen, expected, 10))
            << name << ": " << describe(seen) << " where its face " << describe(expected) << " should be";
    }
    // Bright text pixels in the label's box, and the box is not all text.
    void expectLabelText(const std::string& name, Rgb textColour, int tolerance = 40)
    {
        const Box box = boxOf(name);
        const int area = static_cast<int>(box.size().x * box.size().y);
        // The tolerance also lets in pixels slightly blended with the background at the letters'
        // edges.
        const int inked = count(box, [&](Rgb c) { return near(c, textColour, tolerance); });
        EXPECT_GT(inked, 150) << name << ": too few text pixels";
        EXPECT_LT(inked, area / 2) << name << ": the label's box is a block of text colour";
    }
    // A cheap measure of whether anything was drawn at all: a blank picture gives 1.
    int distinctColours() const
    {
        std::set<int> colours;
        // Every 37th pixel is read, about 24900 of the 921600. As 37 does not divide the width of
        // 1280, the samples shift sideways from row to row and do not keep to the same columns.
        for (std::size_t i = 0; i + 3 < shot.rgba.size(); i += 4 * 37)
            colours.insert((shot.rgba[i] << 16) | (shot.rgba[i + 1] << 8) | shot.rgba[i + 2]);
        return static_cast<int>(colours.size());
    }
    // Projects through the camera of the last built frame, so the result fits the screenshot only
    // after shoot. Points outside the picture give no value, which keeps Picture::at from clamping
    // them to an edge pixel.
    std::optional<glm::vec2> onScreen(glm::vec3 world) const
    {
        const auto p = worldToScreen(world, frame.projection * frame.view, {kWidth, kHeight});
        if (!p || p->pixel.x < 0 || p->pixel.y < 0 || p->pixel.x >= kWidth || p->pixel.y >= kHeight)
            return std::nullopt;
        return p->pixel;
    }
    // Items that are almost transparent do not count as cover. The margin of 4 pixels keeps
    // samples off the blended rims of the controls.
    bool underInterface(glm::vec2 pixel) const
    {
        for (const UiItem& item : frame.ui)
            if (item.color.a > 0.05f && pixel.x >= item.min.x - 4 && pixel.x <= item.max.x + 4 &&
                pixel.y >= item.min.y - 4 && pixel.y <= item.max.y + 4)
                return true;
        return false;
    }

    test::TempDir folder;
    test::TempDir replayData;
    Picture shot;
    // Made by shoot and kept for the whole test, since the helpers look up objects in its scene.
    // It stays null in tests that only call runGame.
    std::unique_ptr<GameRuntime> replay;
    SceneFrameBuilder builder;
    RenderFrame frame;
};

TEST_F(GameScreenshotTest, MainMenuShowsTheTitleAndTheButtons)
{
    shoot("screenshot_main_menu.txt");
    // A failed assert inside shoot returned only from shoot; without this line the test would go
    // on with an empty picture or a half-built replay.
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_GT(distinctColours(), 40) << "the picture is nearly uniform";

    // The buttons' faces in their own colours, left of their captions; the captions and the title in text colour.
    for (const char* button : {"PlayButton", "ScoreButton", "CharactersButton", "QuitButton"})
    {
        SCOPED_TRACE(button);
        // One point left of the caption and one to the right and higher up, so a face drawn only
        // in part is noticed.
        expectFaceColour(button, {0.12f, 0.5f});
        expectFaceColour(button, {0.88f, 0.3f});
    }
    expectLabelText("PlayButtonLabel", {255, 255, 255});
    expectLabelText("Title", toRgb(replay->scene().find("Title").component<Text>()->color));
    // The menu backdrop between the buttons is dark.
    const Box play = boxOf("PlayButton");
    // Forty pixels left of the button at half its height, where only the backdrop shows. The sum
    // below 270 means an average below 90 per channel.
    const Rgb gap = shot.at(glm::vec2(play.min.x - 40.0f, play.centre().y));
    EXPECT_LT(gap.r + gap.g + gap.b, 3 * 90) << describe(gap);
}

TEST_F(GameScreenshotTest, PlayShowsTheCharacterPlatformsStickJumpButtonAndDepth)
{
    shoot("screenshot_playing.txt");
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(PlayerController::instance, nullptr);
    EXPECT_GT(distinctColours(), 40);
    const Rgb sky = toRgb(frame.clearColor);

    // 1. The character: its body's colour where its body is drawn.
    const SceneObject body = replay->scene().find("DiverBody");
    ASSERT_TRUE(body.activeInHierarchy());
    const auto bodyAt = onScreen(body.transform().worldPosition());
    ASSERT_TRUE(bodyAt.has_value()) << "the character is off screen";
    int orange = 0;
    // A grid of 7 by 5 points around the body's centre, of which more than 20 of the 35 must
    // match, so shading or a small detail in front does not fail the test.
    for (int dy = -6; dy <= 6; dy += 2)
        for (int dx = -4; dx <= 4; dx += 2)
        {
            const Rgb c = shot.at(*bodyAt + glm::vec2(dx, dy));
            // Tests for a hue and not one exact colour, because lighting changes the brightness:
            // (220, 130, 40) counts, while any grey fails as its red does not lead its green.
            if (c.r > c.g + 30 && c.g > c.b)
                ++orange;
        }
    EXPECT_GT(orange, 20) << "no character colour around " << bodyAt->x << ", " << bodyAt->y;

    // 2. The platform under it: the slab's top face, where no control covers it, is not the sky.
    const SceneObject slab = replay->scene().find("Slab1");
    // The slab is a unit cube scaled by its transform, so local y = 0.5 is its top face and u and
    // v run across it within -0.5 to 0.5.
    const glm::mat4 slabModel = slab.transform().worldMatrix();
    int seen = 0, solid = 0;
    for (float u = -0.45f; u <= 0.45f; u += 0.15f)
        for (float v = -0.45f; v <= 0.45f; v += 0.15f)
        {
            const auto p = onScreen(glm::vec3(slabModel * glm::vec4(u, 0.5f, v, 1.0f)));
            // Points off screen, beneath a control or within 60 pixels of the body show something
            // other than the slab and are left out of both counts.
            if (!p || underInterface(*p) || glm::distance(*p, *bodyAt) < 60.0f)
                continue;
            ++seen;
            if (difference(shot.at(*p), sky) > 40)
                ++solid;
        }
    // Without enough visible points the share below would prove nothing: with none seen, 0 >= 0
    // would pass.
    ASSERT_GT(seen, 5) << "the platform is not in view";
    // Nine in ten in whole numbers: of 33 points seen, 297 / 10 = 29 must differ from the sky.
    EXPECT_GE(solid, seen * 9 / 10) << solid << " of " << seen << " platform points drawn";

    // 3. The joystick: its white ring at its place, the thumb pushed off centre toward the stick's direction.
    const Box pad = boxOf("Joystick");
    // The ring is found by its kind and by both corners lying within a pixel of the joystick's
    // box, which tells it from the other items in the interface.
    auto ring = std::find_if(frame.ui.begin(), frame.ui.end(),
                             [&](const UiItem& i) {
                                 return i.kind == UiItemKind::Ring && glm::distance(i.min, pad.min) < 1.0f &&
                                        glm::distance(i.max, pad.max) < 1.0f;
                             });
    ASSERT_NE(ring, frame.ui.end());
    // The middle of the ring's stroke: a pad 200 wide with a stroke of 10 gives 100 - 5 = 95 from
    // the centre.
    const float rimRadius = pad.size().x * 0.5f - ring->thickness * 0.5f;
    // Left, down and down-right in picture terms. The thumb is pushed up and to the right, so
    // these points look at the rim away from it.
    for (const glm::vec2 direction : {glm::vec2(-1, 0), glm::vec2(0, 1), glm::vec2(0.7071f, 0.7071f)})
    {
        const Rgb rim = shot.at(pad.centre() + direction * rimRadius);
        EXPECT_TRUE(rim.r > 180 && rim.g > 180 && rim.b > 180) << "ring " << describe(rim);
    }
    const Box thumb = boxOf("Handle");
    EXPECT_GT(thumb.centre().x, pad.centre().x + 5.0f);
    EXPECT_LT(thumb.centre().y, pad.centre().y - 5.0f); // pushed up the screen
    const Rgb thumbFace = shot.at(thumb.centre());
    EXPECT_TRUE(thumbFace.r > 180 && thumbFace.g > 180 && thumbFace.b > 180) << "thumb " << describe(thumbFace);

    // 4. The jump button's white face below its caption, and the caption itself.
    expectFaceColour("JumpButton", {0.5f, 0.82f});
    expectLabelText("JumpLabel", toRgb(replay->scene().find("JumpLabel").component<Text>()->color), 50);

    // 5. The depth label: white text on its dark band.
    expectLabelText("ScoreText", {255, 255, 255}, 30);
    const Box band = boxOf("ScoreBoard");
    // Twelve pixels in from the band's left end, clear of the digits. The band only has to be
    // darker than the sky by 60 over the three channels together, so it may be see-through.
    const Rgb bandEdge = shot.at(glm::vec2(band.min.x + 12.0f, band.centre().y));
    EXPECT_LT(bandEdge.r + bandEdge.g + bandEdge.b, sky.r + sky.g + sky.b - 60) << describe(bandEdge);
}

TEST_F(GameScreenshotTest, GameOverShowsThePanelWithTheDepthReached)
{
    shoot("screenshot_game_over.txt");
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(replay->scene().find("GameOverMenu").activeInHierarchy());
    EXPECT_GT(distinctColours(), 20);

    // The panel darkens the whole screen, the title is in its red, the depth line white, the button orange.
    const Rgb corner = shot.at(kWidth - 20, kHeight - 20);
    // An average below 70 per channel, near the bottom right corner, shows that the darkening
    // reaches the screen's edge.
    EXPECT_LT(corner.r + corner.g + corner.b, 3 * 70) << describe(corner);
    expectLabelText("GameOverTitle", toRgb(replay->scene().find("GameOverTitle").component<Text>()->color));
    expectLabelText("ScorePerGameText", {255, 255, 255}, 30);
    expectFaceColour("HomeButton", {0.12f, 0.5f});
    // The controls of play are gone.
    EXPECT_FALSE(replay->scene().find("Joystick").activeInHierarchy());
}

TEST_F(GameScreenshotTest, TheTwelvePortraitsDifferPixelByPixel)
{
    // Twelve kilometres is enough to unlock the whole roster, so no locked slot takes a portrait's
    // place.
    saveRecord(-12.0f);
    shoot("screenshot_characters.txt");
    ASSERT_FALSE(HasFatalFailure());
    std::vector<Box> boxes;
    for (int i = 1; i <= 12; ++i)
        boxes.push_back(boxOf("Character" + std::to_string(i) + "Portrait"));
    // The first portrait's size in whole pixels is used for all twelve, so that each pair is
    // compared over the same grid.
    const glm::ivec2 size(boxes[0].size());
    ASSERT_GT(size.x * size.y, 2000) << "portraits too small to tell apart";
    // Each portrait draws a figure over the button's face, not an empty box.
    const Rgb face = toRgb(replay->scene().find("Character2").component<Image>()->drawColor());
    for (int i = 0; i < 12; ++i)
    {
        // A pixel belongs to the figure when it differs clearly from the plain face. The face
        // colour comes from one button and serves as the background of every portrait.
        const int figure = count(boxes[static_cast<std::size_t>(i)], [&](Rgb c) { return difference(c, face) > 60; });
        EXPECT_GT(figure, size.x * size.y / 12) << "portrait " << i + 1 << " shows almost nothing";
    }
    // Any two: the mean difference of corresponding pixels is large.
    for (std::size_t a = 0; a < boxes.size(); ++a)
        for (std::size_t b = a + 1; b < boxes.size(); ++b)
        {
            // Each pixel adds up to 765, and the loops cover all 66 pairs of the twelve portraits.
            long long total = 0;
            for (int y = 0; y < size.y; ++y)
                for (int x = 0; x < size.x; ++x)
                    total +=
                        difference(shot.at(boxes[a].min + glm::vec2(x, y)), shot.at(boxes[b].min + glm::vec2(x, y)));
            const double mean = static_cast<double>(total) / (size.x * size.y);
            // The mean is over pixels with the three channels summed, so 12 amounts to about 4 per
            // channel. Shared background lowers it, which is why the limit is far below the
            // per-pixel limits used elsewhere.
            EXPECT_GT(mean, 12.0) << "portraits " << a + 1 << " and " << b + 1 << " look alike";
        }
}

TEST_F(GameScreenshotTest, LockedCharactersShowADarkSilhouetteAndTheirUnlockDepth)
{
    // Character i needs i - 1 km. At 3.5 km character 4 (3 km) is open and character 5 (4 km) is
    // still locked.
    saveRecord(-3.5f);
    shoot("screenshot_characters.txt");
    ASSERT_FALSE(HasFatalFailure());
    // Characters 2 to 4 are unlocked and cover their slots; from 5 on the slot shows.
    for (int i = 2; i <= 12; ++i)
    {
        const std::string n = std::to_string(i);
        const bool unlocked = i <= 4;
        EXPECT_EQ(replay->scene().find("Character" + n).activeInHierarchy(), unlocked) << i;
        if (unlocked)
            continue;
        EXPECT_EQ(replay->scene().find("Character" + n + "UnlockDepth").component<Text>()->text,
                  "Reach " + std::to_string(i - 1) + " km");
        const Box silhouette = boxOf("Character" + n + "Silhouette");
        // Nearly black only: the three channels together stay below 60, an average of 20 each.
        const int dark = count(silhouette, [](Rgb c) { return c.r + c.g + c.b < 60; });
        const int area = static_cast<int>(silhouette.size().x * silhouette.size().y);
        // The two limits frame a figure: less than a tenth dark would mean nothing drawn, three
        // quarters or more a filled rectangle with no outline to recognise.
        EXPECT_GT(dark, area / 10) << "no silhouette for character " << i;
        EXPECT_LT(dark, area * 3 / 4) << "the silhouette of character " << i << " is a block";
    }
    // The depth is written on the slot, in its light colour (small type: fewer inked pixels than a title).
    const Rgb ink = toRgb(replay->scene().find("Character5UnlockDepth").component<Text>()->color);
    EXPECT_GT(count(boxOf("Character5UnlockDepth"), [&](Rgb c) { return near(c, ink, 40); }), 60);
}

TEST_F(GameScreenshotTest, TheWindowedGamePrintsTheLayoutOfItsOwnWindow)
{
    // The same script command as headless, laid out for the window's size.
    const GameRun run =
        runGame("--script '" + scriptPath("layout_menu.txt") + "' --size 720x1280 --frames 1", folder.str());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // The layout is one line among the game's other output, so it is found by its opening and cut
    // at the next line break.
    const std::size_t at = run.output.find("{\"layout\":");
    ASSERT_NE(at, std::string::npos) << run.output;
    const std::string line = run.output.substr(at, run.output.find('\n', at) - at);
    EXPECT_NE(line.find("\"size\":[720,1280]"), std::string::npos) << line;
    // The text is compared digit for digit, so any shift in the layout shows. The button is
    // centred: 186.67 + 346.67 / 2 = 360, the middle of a window 720 wide.
    EXPECT_NE(line.find("{\"name\":\"PlayButton\",\"rect\":[186.6666717529297,560.0,346.66668701171875,80.0],"
                        "\"pressable\":true}"),
              std::string::npos)
        << line;
}

TEST_F(GameScreenshotTest, QuitFromTheMenuClosesTheGame)
{
    const GameRun run = runGame("--script '" + scriptPath("quit_from_menu.txt") + "'", folder.str());
    EXPECT_EQ(run.exitCode, 0) << run.output;
}

TEST_F(GameScreenshotTest, NoWindowGivesAClearMessageAndExitCodeOne)
{
    // The driver name is one SDL does not know, so opening the window fails even on a machine with
    // a display. Exit code 1 marks a failure while running; bad options and unusable input files
    // give 2.
    const GameRun run = runGame("--frames 1", folder.str(), "no-such-driver");
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("deepshaft: cannot open the game window"), std::string::npos) << run.output;
}

TEST_F(GameScreenshotTest, BadOptionIsRefusedWithTheUsage)
{
    const GameRun run = runGame("--size 12", folder.str());
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_NE(run.output.find("usage: deepshaft"), std::string::npos) << run.output;
}

TEST_F(GameScreenshotTest, QualityIsPrintedAtStartAsChosenAndAutoStartsAtMedium)
{
    const struct
    {
        // A std::string, unlike the other column, because the last row builds its path from this
        // test's folder.
        std::string arguments;
        // The closing line break is part of the match, so "scale 1" cannot be satisfied by a
        // longer number. The last row shows that a screenshot run without --quality starts at
        // high, where a live one starts at medium.
        const char* line;
    } cases[] = {
        {"--frames 3", "info: quality medium scale 1\ninfo: render scale 1\n"},
        {"--frames 3 --quality auto", "info: quality medium scale 1\n"},
        {"--frames 3 --quality low", "info: quality low scale 1\n"},
        {"--frames 3 --quality high --render-scale 0.5", "info: quality high scale 0.5\ninfo: render scale 0.5\n"},
        {"--size 160x90 --screenshot " + folder.str() + "/shot.png", "info: quality high scale 1\n"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.arguments);
        const GameRun run = runGame(c.arguments, folder.str());
        EXPECT_EQ(run.exitCode, 0) << run.output;
        EXPECT_NE(run.output.find(c.line), std::string::npos) << run.output;
    }
    const GameRun bad = runGame("--quality ultra", folder.str());
    EXPECT_EQ(bad.exitCode, 2) << bad.output;
    EXPECT_NE(bad.output.find("bad value for --quality: 'ultra'"), std::string::npos) << bad.output;
}

TEST_F(GameScreenshotTest, QualityStartsFromTheSettingsFileAndAutoKeepsWhereItSettled)
{
    const struct
    {
        // The rows cover a fixed choice, an "auto" that resumes at its stored level and not at
        // medium, and a command line that overrides the file.
        const char* settings;
        const char* arguments;
        const char* line;
    } cases[] = {
        {R"({"version": 1, "graphics": "low"})", "--frames 3", "info: quality low scale 1\n"},
        {R"({"version": 1, "graphics": "auto", "autoQuality": "high"})", "--frames 3", "info: quality high scale 1\n"},
        {R"({"version": 1, "graphics": "high"})", "--frames 3 --quality medium", "info: quality medium scale 1\n"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.settings);
        // Clears whatever the previous row's run left, so each game reads only the settings
        // written for it.
        std::filesystem::remove_all(folder.str() + "/data");
        std::filesystem::create_directories(folder.str() + "/data");
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the game starts.
        std::ofstream(folder.str() + "/data/settings.json") << c.settings;
        const GameRun run = runGame(c.arguments, folder.str());
        EXPECT_EQ(run.exitCode, 0) << run.output;
        EXPECT_NE(run.output.find(c.line), std::string::npos) << run.output;
    }
}

TEST_F(GameScreenshotTest, HonestExits)
{
    // A picture that cannot be written is a failure, said once; the device stays a device.
    const struct
    {
        const char* name;
        std::string arguments;
        int exitCode;
        const char* expected;
        // Text that must not appear. For the endless scene it is the line about OpenGL, so the
        // file has to be refused before graphics start; for most others it is the claim that a
        // picture was written.
        const char* absent;
    } cases[] = {
        {"ScreenshotOnAFullDevice", "--size 160x90 --screenshot /dev/full", 1,
         "deepshaft: screenshot /dev/full: cannot write the file", "info: wrote"},
        {"Help", "--help", 0, "usage: deepshaft", "error"},
        {"ScriptIsAFolder", "--script '" + folder.str() + "'", 2, "it is a folder", "info: wrote"},
        {"SceneFromAnEndlessDevice", "--scene /dev/zero --frames 1", 2, "larger than the 64 MiB", "info: OpenGL"},
        {"ReplayThatIsNoReplay", "--replay /dev/null --frames 1", 2, "deepshaft: cannot play '/dev/null'",
         "info: wrote"},
        {"ReplayMissing", "--replay '" + folder.str() + "/none.replay' --frames 1", 2, "none.replay'", "info: wrote"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const GameRun run = runGame(c.arguments, folder.str());
        EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
        EXPECT_NE(run.output.find(c.expected), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find(c.absent), std::string::npos) << run.output;
    }
    // Writing to a temporary file and renaming it over the target would have put a regular file
    // here.
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/full"));
}
} // namespace
} // namespace deepshaft

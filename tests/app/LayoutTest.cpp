// Every screen of the built-in scene fits the five screen shapes the game is made for: each visible widget
// lies inside the screen and no two controls a player can press overlap. The screens are reached by play;
// the layout is then read at each size, since the widgets lay themselves out for the screen they are on.
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/ui/UiSystem.h"

#include "app/GameRuntime.h"
#include "app/HeadlessTestSupport.h"
#include "app/LayoutReport.h"
#include "app/ScriptRunner.h"
#include "persistence/SaveSystem.h"
#include "player/PlayerController.h"
#include "support/BuiltInRun.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace deepshaft::test
{
namespace
{
const glm::vec2 kScreens[] = {{1280, 720}, {1920, 1080}, {2340, 1080}, {1024, 768}, {720, 1280}};

bool overlap(const UiRect& a, const UiRect& b)
{
    // Rectangles that only share an edge do not overlap.
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

std::string describe(const LaidOutWidget& w)
{
    std::ostringstream out;
    out << w.name << " [" << w.rect.min.x << ", " << w.rect.min.y << " .. " << w.rect.max.x << ", " << w.rect.max.y
        << "]";
    return out.str();
}

// Checks one screen at every size; `controls` must all be listed as pressable, so the check cannot pass on
// a screen that shows less than it should.
void expectScreenFits(Scene& scene, const std::string& screen, const std::vector<std::string>& controls)
{
    const glm::vec2 kept = scene.input().screenSize;
    for (glm::vec2 size : kScreens)
    {
        scene.input().screenSize = size;
        const std::string where = screen + " at " + std::to_string(int(size.x)) + "x" + std::to_string(int(size.y));
        const std::vector<LaidOutWidget> shown = visibleLayout(scene);
        for (const LaidOutWidget& w : shown)
        {
            constexpr float kEdge = 0.01f;
            EXPECT_TRUE(w.rect.min.x >= -kEdge && w.rect.min.y >= -kEdge && w.rect.max.x <= size.x + kEdge &&
                        w.rect.max.y <= size.y + kEdge)
                << where << ": off the screen: " << describe(w);
        }
        std::vector<const LaidOutWidget*> pressable;
        for (const LaidOutWidget& w : shown)
            if (w.pressable)
                pressable.push_back(&w);
        for (std::size_t i = 0; i < pressable.size(); ++i)
            for (std::size_t j = i + 1; j < pressable.size(); ++j)
                EXPECT_FALSE(overlap(pressable[i]->rect, pressable[j]->rect))
                    << where << ": " << describe(*pressable[i]) << " overlaps " << describe(*pressable[j]);
        for (const std::string& name : controls)
            EXPECT_TRUE(std::any_of(pressable.begin(), pressable.end(),
                                    [&](const LaidOutWidget* w) { return w->name == name; }))
                << where << ": " << name << " is not a visible control";
    }
    scene.input().screenSize = kept;
}

std::vector<std::string> characterButtons()
{
    std::vector<std::string> names;
    for (int i = 1; i <= 12; ++i)
        names.push_back("Character" + std::to_string(i));
    names.push_back("CharacterBackButton");
    return names;
}

const char* const kBanners[] = {"AnnounceRecord",      "AnnounceUnlocked",    "AnnounceFireball",
                                "AnnounceRsrc1Charge", "AnnounceRsrc2Charge", "AnnounceRsrc3Charge"};
} // namespace

TEST(Layout, EveryScreenFitsEveryShapeWithNoTwoControlsOverlapping)
{
    // A record below 11 km: the character menu offers all twelve.
    BuiltInRun game(-12.0f);
    Scene& scene = game.scene();
    const std::vector<std::string> menu = {"PlayButton", "ScoreButton", "CharactersButton", "QuitButton",
                                           "SoundButton"};
    expectScreenFits(scene, "main menu", menu);

    game.run("tap ScoreButton\nwait 0.5");
    expectScreenFits(scene, "record screen", {"ScoreBackButton", "SoundButton"});

    game.run("tap ScoreBackButton\ntap CharactersButton\nwait 0.5");
    expectScreenFits(scene, "character menu", characterButtons());

    game.run("tap CharacterBackButton\ntap PlayButton\nwait 0.5");
    expectScreenFits(scene, "ready to play", {"Joystick", "JumpButton", "PauseButton", "SoundButton"});

    game.run("stick 0 0.05\nframes 2\nstick 0 0\nwait 1");
    // Every banner at once: each keeps its own place.
    for (const char* name : kBanners)
        scene.find(name).setActive(true);
    expectScreenFits(scene, "playing with every banner", {"Joystick", "JumpButton", "PauseButton", "SoundButton"});
    for (glm::vec2 size : kScreens)
    {
        scene.input().screenSize = size;
        std::vector<LaidOutWidget> banners;
        for (const LaidOutWidget& w : visibleLayout(scene))
            if (std::find(std::begin(kBanners), std::end(kBanners), w.name) != std::end(kBanners))
                banners.push_back(w);
        ASSERT_EQ(banners.size(), std::size(kBanners));
        for (std::size_t i = 0; i < banners.size(); ++i)
            for (std::size_t j = i + 1; j < banners.size(); ++j)
                EXPECT_FALSE(overlap(banners[i].rect, banners[j].rect))
                    << describe(banners[i]) << " covers " << describe(banners[j]);
    }
    scene.input().screenSize = {1280, 720};
    for (const char* name : kBanners)
        scene.find(name).setActive(false);

    game.run("tap PauseButton\nwait 0.5");
    expectScreenFits(scene, "pause", {"ResumeButton", "PauseHomeButton", "SoundButton"});

    // The first meter nearly empty: it runs dry, and the run ends by its rules.
    game.run("tap ResumeButton\nwait 0.2");
    PlayerController::instance->meters.level[0] = 0.5f;
    game.run("wait 3");
    expectScreenFits(scene, "game over", {"HomeButton", "PlayAgainButton", "SoundButton"});
}

TEST(Layout, TheSoundButtonIsTheTopmostControlWhereverItShows)
{
    // It shows on every screen; a press on its centre must reach it, whatever panel is open.
    BuiltInRun game(-12.0f);
    Scene& scene = game.scene();
    for (const char* steps : {"", "tap ScoreButton", "tap ScoreBackButton\ntap CharactersButton",
                              "tap CharacterBackButton\ntap PlayButton", "tap PauseButton"})
    {
        game.run(steps);
        const SceneObject sound = scene.find("SoundButton");
        ASSERT_TRUE(sound.activeInHierarchy()) << steps;
        EXPECT_EQ(scene.system<UiSystem>().hitTest(scene.system<UiSystem>().screenCenterOf(sound)), sound)
            << "after: " << steps;
    }
}

TEST(Layout, TheLayoutCommandPrintsOneLineForTheGivenSize)
{
    TempDir data;
    const HeadlessRun run = runHeadlessScript("layout_menu.txt", data.str(), "--size 720x1280");
    ASSERT_EQ(run.exitCode, 0);
    const auto line = std::find_if(run.lines.begin(), run.lines.end(),
                                   [](const std::string& l) { return l.rfind("{\"layout\":", 0) == 0; });
    ASSERT_NE(line, run.lines.end());
    const nlohmann::json report = nlohmann::json::parse(*line);
    EXPECT_EQ(report["size"], nlohmann::json::array({720, 1280}));
    bool sawPlay = false;
    bool sawTitle = false;
    for (const auto& w : report["layout"])
    {
        ASSERT_EQ(w["rect"].size(), 4u);
        const float x = w["rect"][0], y = w["rect"][1], width = w["rect"][2], height = w["rect"][3];
        EXPECT_GE(x, 0.0f);
        EXPECT_LE(x + width, 720.0f);
        if (w["name"] == "PlayButton")
        {
            sawPlay = true;
            EXPECT_TRUE(w["pressable"].get<bool>());
            // Centred across; from the top, the menu's first button sits in the upper half.
            EXPECT_NEAR(x + width / 2, 360.0f, 0.5f);
            EXPECT_LT(y + height / 2, 640.0f);
        }
        if (w["name"] == "Title")
        {
            sawTitle = true;
            EXPECT_FALSE(w["pressable"].get<bool>());
        }
        EXPECT_NE(w["name"], "TouchField") << "the invisible look field is not drawn";
        EXPECT_NE(w["name"], "GameOverMenu") << "hidden panels are not listed";
    }
    EXPECT_TRUE(sawPlay);
    EXPECT_TRUE(sawTitle);
}
} // namespace deepshaft::test

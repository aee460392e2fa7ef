// Watching a recorded run in the game view: the record screen's "Watch best run" plays best.replay in a scene of
// its own while the game waits; the run's saves, unlocks and adverts reach nothing of the player's; the speeds
// pace the recording by the real time; skipping reaches the recorded depth; Back brings the game back exactly as
// it was (its own instances registered again, the record screen showing, a new run playing and recording).
#include "app/WatchMode.h"

#include "platform/ads/ManualInterstitialAds.h"
#include "platform/core/Scene.h"
#include "platform/ui/UiSystem.h"

#include "app/GameRuntime.h"
#include "app/ScriptRunner.h"
#include "flow/GameManager.h"
#include "player/PlayerController.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace deepshaft::test
{
namespace
{
constexpr float kFrameSeconds = 1.0f / 60.0f;

// A run that walks off the start floor and stands on the first platform until a meter runs dry: a death with
// its save at the game-over panel, kept as best.replay.
void recordBestRun(const TempDir& dir)
{
    RuntimeOptions options;
    options.dataDir = dir.str();
    options.recordRuns = true;
    GameRuntime runtime(options);
    ASSERT_TRUE(runtime.start());
    std::ostringstream out, err;
    ScriptRunner runner(runtime, kFrameSeconds, out, err);
    std::istringstream script("tap PlayButton\nstick 0 1\nwait 0.5\nstick 0 0\nwait 30\n");
    ASSERT_TRUE(runner.runAll(script)) << err.str();
    ASSERT_TRUE(GameManager::registered()->GameOver());
}

std::map<std::string, std::string> filesOf(const TempDir& dir)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
    {
        std::ifstream in(entry.path(), std::ios::binary);
        files[entry.path().filename().string()] = std::string(std::istreambuf_iterator<char>(in), {});
    }
    return files;
}

// The game as the window runs it: recording, house-paced adverts, its frames followed by the watch's request.
struct Game
{
    explicit Game(const TempDir& dir)
    {
        options.dataDir = dir.str();
        options.recordRuns = true;
        options.advertPace = AdvertPace::GameTime;
        runtime = std::make_unique<GameRuntime>(options);
        EXPECT_TRUE(runtime->start());
        watch = std::make_unique<WatchMode>(*runtime, "");
        watch->setScreen(1920, 1080);
        runner = std::make_unique<ScriptRunner>(*runtime, kFrameSeconds, out, err);
        runner->setFrameHook(
            [this]
            {
                watch->afterGameFrame();
                return true;
            });
    }
    ~Game()
    {
        runner.reset();
        watch.reset();
    }
    bool script(const std::string& text)
    {
        std::istringstream in(text);
        return runner->runAll(in);
    }
    GameManager* manager() { return runtime->scene().find("GameManager").component<GameManager>(); }

    RuntimeOptions options;
    std::ostringstream out, err;
    std::unique_ptr<GameRuntime> runtime;
    std::unique_ptr<WatchMode> watch;
    std::unique_ptr<ScriptRunner> runner;
};

TEST(WatchMode, TheBestRunPlaysApartFromTheGameAndBackReturnsToTheRecordScreen)
{
    TempDir dir;
    recordBestRun(dir);
    const auto before = filesOf(dir);
    ASSERT_EQ(before.count("best.replay"), 1u);

    Game game(dir);
    ASSERT_TRUE(game.script("tap ScoreButton\nframes 2\n")) << game.err.str();
    const SceneObject watchButton = game.runtime->scene().find("WatchBestButton");
    ASSERT_TRUE(watchButton.activeInHierarchy()) << "the record screen offers the best run";
    const int advertLoads = game.runtime->manualAds()->loadRequests();
    const float record = game.manager()->recordScore;

    // 1. The tap starts the watch: another scene, whose instances are registered while it plays.
    ASSERT_TRUE(game.script("tap WatchBestButton\n")) << game.err.str();
    ASSERT_TRUE(game.watch->active());
    Scene& watched = game.watch->scene();
    EXPECT_NE(&watched, &game.runtime->scene());
    ASSERT_NE(GameManager::registered(), nullptr);
    EXPECT_EQ(&GameManager::registered()->scene(), &watched);
    EXPECT_EQ(&PlayerController::instance->scene(), &watched);

    // 2. A tap on the watched scene's pause control is the overlay's, never the watched game's.
    const glm::vec2 pause = watched.system<UiSystem>().screenCenterOf(watched.find("PauseButton"));
    game.watch->frame(kFrameSeconds, {{PointerPhase::Down, -1, pause}, {PointerPhase::Up, -1, pause}});
    EXPECT_FALSE(GameManager::registered()->Pause());

    // 3. Skipped to the end: the recorded depth, the death and its game-over panel, with its save and its
    //    advert call made in the watch's own folder and service.
    game.watch->act(WatchAction::SkipToEnd);
    for (int frame = 0; frame < 100000 && !game.watch->watching()->ended(); ++frame)
        game.watch->frame(kFrameSeconds, {});
    const ReplayWatch& watching = *game.watch->watching();
    ASSERT_TRUE(watching.ended());
    EXPECT_EQ(watching.depthKm(), watching.recordedDepthKm());
    EXPECT_TRUE(GameManager::registered()->GameOver());
    ReplayWatch& inside = const_cast<ReplayWatch&>(watching);
    EXPECT_NE(inside.runtime().dataFolder().path(), dir.str());
    EXPECT_EQ(inside.runtime().manualAds()->shownCount(), 0) << "a watched run's adverts never load";

    // 4. Back: the game's own instances again, the record screen as left, and nothing of the player's touched.
    game.watch->act(WatchAction::Back);
    game.watch->frame(kFrameSeconds, {});
    EXPECT_FALSE(game.watch->active());
    EXPECT_EQ(GameManager::registered(), game.manager());
    EXPECT_EQ(&PlayerController::instance->scene(), &game.runtime->scene());
    EXPECT_TRUE(game.runtime->scene().find("ScoreMenu").activeInHierarchy());
    EXPECT_EQ(game.manager()->recordScore, record);
    EXPECT_EQ(game.runtime->manualAds()->loadRequests(), advertLoads);
    EXPECT_EQ(game.runtime->manualAds()->shownCount(), 0);
    EXPECT_EQ(filesOf(dir), before) << "watching saved, unlocked or recorded into the player's folder";

    // 5. The game plays on as before: a new run moves the player's character and is recorded as the last run.
    ASSERT_TRUE(game.script("tap ScoreBackButton\ntap PlayButton\nstick 0 1\nwait 0.5\nstick 0 0\nwait 1\n"))
        << game.err.str();
    EXPECT_TRUE(game.manager()->PlayerActive());
    EXPECT_LT(PlayerController::instance->depth.conversionToKM, 0.0f);
    game.runtime->finishRecording();
    game.runtime.reset();
    EXPECT_NE(filesOf(dir).at("last.replay"), before.at("last.replay"));
}

TEST(WatchMode, EachSpeedPlaysThatManySecondsOfTheRunPerSecondWatched)
{
    TempDir dir;
    recordBestRun(dir);
    Game game(dir);
    for (const int speed : {1, 2, 4})
    {
        SCOPED_TRACE(speed);
        std::string error;
        ASSERT_TRUE(game.watch->watchBest(error)) << error;
        game.watch->act(speed == 1 ? WatchAction::Speed1 : speed == 2 ? WatchAction::Speed2 : WatchAction::Speed4);
        const double start = game.watch->watching()->playedSeconds();
        for (int frame = 0; frame < 60; ++frame)
            game.watch->frame(kFrameSeconds, {});
        // The recording's frames are 1/60 s each: a second watched is `speed` seconds of the run, to a frame.
        EXPECT_NEAR(game.watch->watching()->playedSeconds() - start, speed, 1.5 / 60.0);
        EXPECT_FALSE(game.watch->watching()->ended());
    }
    game.watch->back();
    EXPECT_EQ(GameManager::registered(), game.manager());
}

TEST(WatchMode, BytesThatAreNoReplayAreRefusedAndTheGameGoesOn)
{
    TempDir dir;
    Game game(dir);
    ASSERT_TRUE(game.script("frames 2\n"));
    EXPECT_FALSE(game.runtime->scene().find("WatchBestButton").activeInHierarchy()) << "no best run to watch yet";
    std::string error;
    EXPECT_FALSE(game.watch->watchBest(error));
    EXPECT_FALSE(error.empty());
    for (const std::vector<std::uint8_t>& bytes :
         {std::vector<std::uint8_t>{}, std::vector<std::uint8_t>{'D', 'S', 'R', 'P', 1, 2, 3}})
    {
        error.clear();
        EXPECT_FALSE(game.watch->watch(bytes, error));
        EXPECT_FALSE(error.empty());
        EXPECT_FALSE(game.watch->active());
    }
    EXPECT_EQ(GameManager::registered(), game.manager());
    EXPECT_EQ(&game.watch->scene(), &game.runtime->scene());
    ASSERT_TRUE(game.script("tap PlayButton\n")) << game.err.str();
    EXPECT_TRUE(game.manager()->GameStarted());
}

TEST(WatchOverlay, ATapIsTheButtonItStartsAndEndsOn)
{
    WatchOverlay overlay;
    for (const glm::ivec2 screen : {glm::ivec2(1280, 720), glm::ivec2(720, 1280)})
    {
        SCOPED_TRACE(screen.x);
        overlay.setScreen(screen.x, screen.y);
        const auto buttons = overlay.buttons();
        ASSERT_EQ(buttons.size(), 5u);
        const auto lowerLeft = [&](glm::vec2 topLeft) { return glm::vec2(topLeft.x, screen.y - topLeft.y); };
        for (const WatchOverlay::Button& b : buttons)
        {
            EXPECT_GE(b.min.x, 0.0f);
            EXPECT_LE(b.max.x, static_cast<float>(screen.x));
            const glm::vec2 at = lowerLeft((b.min + b.max) * 0.5f);
            EXPECT_EQ(overlay.take({{PointerPhase::Down, 3, at}, {PointerPhase::Up, 3, at}}),
                      std::vector<WatchAction>{b.action});
        }
        // Pressed on one button, let go on another or off every button: no tap.
        const glm::vec2 first = lowerLeft((buttons[0].min + buttons[0].max) * 0.5f);
        const glm::vec2 last = lowerLeft((buttons[4].min + buttons[4].max) * 0.5f);
        EXPECT_TRUE(overlay.take({{PointerPhase::Down, 3, first}, {PointerPhase::Up, 3, last}}).empty());
        EXPECT_TRUE(overlay.take({{PointerPhase::Down, 3, {5.0f, 5.0f}}, {PointerPhase::Up, 3, {5.0f, 5.0f}}}).empty());
    }
}
} // namespace
} // namespace deepshaft::test

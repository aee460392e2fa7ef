// The ghost of the best run: after a recorded run, the next run shows a see-through, rim-lit copy of that run's
// character where the run was at the same game time since its first input, labelled with its depth; the ghost
// setting hides it, and it changes nothing the rules do.
#include "replay/ReplayGhost.h"

#include "platform/core/Scene.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Text.h"

#include "app/GameRuntime.h"
#include "app/ScriptRunner.h"
#include "app/StateSnapshot.h"
#include "persistence/SettingKeys.h"
#include "persistence/Settings.h"
#include "player/PlayerController.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

namespace deepshaft::test
{
namespace
{
constexpr float kFrameSeconds = 1.0f / 60.0f;

void runScript(GameRuntime& runtime, const std::string& script)
{
    std::ostringstream out, err;
    ScriptRunner runner(runtime, kFrameSeconds, out, err);
    std::istringstream in(script);
    ASSERT_TRUE(runner.runAll(in)) << err.str();
}

std::unique_ptr<GameRuntime> recordingRuntime(const TempDir& dir)
{
    RuntimeOptions options;
    options.dataDir = dir.str();
    options.recordRuns = true;
    auto runtime = std::make_unique<GameRuntime>(options);
    EXPECT_TRUE(runtime->start());
    return runtime;
}

int countParts(SceneObject o, int& seeThrough, int& rimLit)
{
    int parts = 0;
    if (const MeshRenderer* m = o.component<MeshRenderer>())
    {
        ++parts;
        seeThrough += m->color().a < 0.6f ? 1 : 0;
        rimLit += m->rimLit ? 1 : 0;
    }
    for (int i = 0; i < o.childCount(); ++i)
        parts += countParts(o.child(i), seeThrough, rimLit);
    return parts;
}

TEST(ReplayGhost, TheNextRunShowsTheBestRunWhereItWas)
{
    TempDir dir;
    // The best run: walks forward off the start floor.
    runScript(*recordingRuntime(dir), "tap PlayButton\nstick 0 1\nwait 1.5\nstick 0 0\nwait 1\n");

    auto runtime = recordingRuntime(dir);
    runScript(*runtime, "tap PlayButton\nstick 1 0\nframes 1\nstick 0 0\nwait 0.8\n");
    const SceneObject ghostObject = runtime->ghost();
    ASSERT_TRUE(ghostObject.alive());
    const ReplayGhost* ghost = ghostObject.component<ReplayGhost>();
    ASSERT_NE(ghost, nullptr);
    EXPECT_TRUE(ghost->shown());
    int seeThrough = 0, rimLit = 0;
    const int parts = countParts(ghost->model(), seeThrough, rimLit);
    EXPECT_GT(parts, 2);
    EXPECT_EQ(seeThrough, parts);
    EXPECT_EQ(rimLit, parts);
    // It is not where the player is: the best run walked forward, this one right.
    const glm::vec3 player = PlayerController::instance->object().transform().worldPosition();
    EXPECT_GT(glm::distance(ghostObject.transform().worldPosition(), player), 1.0f);
    const SceneObject label = runtime->scene().find("GhostLabel");
    ASSERT_TRUE(label.alive());
    EXPECT_EQ(label.component<Text>()->text.rfind("Best ", 0), 0u);
    EXPECT_NE(label.component<Text>()->text.find(" km"), std::string::npos);

    // Switched off in the settings, it goes at once.
    Settings* settings = runtime->scene().findSystem<Settings>();
    ASSERT_NE(settings, nullptr);
    settings->set(settings::kGhost, false);
    runScript(*runtime, "frames 2\n");
    EXPECT_FALSE(ghost->shown());
    EXPECT_FALSE(ghost->model().activeInHierarchy());
}

TEST(ReplayGhost, ChangesNothingTheRulesDo)
{
    // The same run with and without a best run kept: every state line alike.
    const std::string run = "tap PlayButton\nstick 0 1\nwait 1\njump\nstick 1 0\nwait 1.5\nstick 0 0\nwait 1\n";
    auto states = [&](bool withBest)
    {
        // The same first run either way, so the save is the same; only the kept track differs.
        TempDir dir;
        runScript(*recordingRuntime(dir), "tap PlayButton\nstick -1 0\nwait 2\n");
        if (!withBest)
            std::filesystem::remove(dir.path() / kBestGhostFile);
        auto runtime = recordingRuntime(dir);
        std::vector<std::string> lines;
        GameRuntime* r = runtime.get();
        runtime->setFrameObserver([r, &lines] { lines.push_back(stateSnapshot(r->scene())); });
        runScript(*runtime, run);
        EXPECT_EQ(runtime->ghost().alive(), withBest);
        return lines;
    };
    const std::vector<std::string> without = states(false);
    const std::vector<std::string> with = states(true);
    ASSERT_EQ(with.size(), without.size());
    for (std::size_t i = 0; i < with.size(); ++i)
        ASSERT_EQ(with[i], without[i]) << "frame " << i;
}
} // namespace
} // namespace deepshaft::test

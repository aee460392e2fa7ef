// The built-in scene under random play: sticks, jumps, camera drags, pauses, menus and teleports deep into
// the shaft, thousands of frames per seed. The game must hold its invariants throughout and never crash.
#include "platform/ui/Widget.h"

#include "flow/GameManager.h"
#include "player/PlayerController.h"
#include "support/SceneHarness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace deepshaft::test
{
namespace
{
void expectInvariants(const PlayerController& player, int frame)
{
    SCOPED_TRACE(frame);
    for (float meter : {player.meters.level[0], player.meters.level[1], player.meters.level[2]})
    {
        EXPECT_GE(meter, 0.0f);
        EXPECT_LE(meter, 100.0f);
    }
    EXPECT_LE(player.meters.health, 100.0f);
    const glm::vec3 p = player.object().transform().worldPosition();
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    EXPECT_LE(player.recordScore, 0.0f);
}

// Taps a control only when it is there to be tapped, as a player's finger would.
void tapIfShown(SceneHarness& game, const char* name)
{
    SceneObject control = game.find(name);
    if (control.activeInHierarchy() && control.component<Widget>() != nullptr)
        game.tap(name);
}
} // namespace

class RandomPlay : public testing::TestWithParam<std::uint32_t>
{
};

TEST_P(RandomPlay, HoldsItsInvariantsAndNeverCrashes)
{
    SceneHarness game("", "", GetParam());
    ASSERT_TRUE(game.started());
    std::mt19937 rng(GetParam());
    std::uniform_real_distribution<float> axis(-1.0f, 1.0f);
    const char* const controls[] = {"PlayButton",  "JumpButton",          "PauseButton",     "ResumeButton",
                                    "SoundButton", "HomeButton",          "PauseHomeButton", "CharactersButton",
                                    "Character1",  "CharacterBackButton", "ScoreButton",     "ScoreBackButton"};
    int framesPlaying = 0;
    for (int frame = 0; frame < 2500; ++frame)
    {
        switch (rng() % 40)
        {
        case 0:
        case 1:
            tapIfShown(game, controls[rng() % std::size(controls)]);
            break;
        case 2:
            game.stick(axis(rng), axis(rng));
            break;
        case 3:
            game.stick(0.0f, 0.0f);
            break;
        case 4:
            // Deep in the shaft, where levels, fireballs and charging zones come into play.
            if (PlayerController::instance != nullptr)
                PlayerController::instance->object().transform().setWorldPosition(
                    {axis(rng) * 10.0f, -1857.0f - 3000.0f * std::abs(axis(rng)), axis(rng) * 10.0f});
            break;
        default:
            break;
        }
        game.frame();
        ASSERT_NE(PlayerController::instance, nullptr);
        expectInvariants(*PlayerController::instance, frame);
        if (HasFailure())
            return;
        const GameManager* flow = GameManager::instance;
        if (flow != nullptr && flow->PlayerActive())
            ++framesPlaying;
    }
    // The run reached real play, not only the menus.
    EXPECT_GT(framesPlaying, 100);
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomPlay, testing::Values(1u, 2u, 3u));
} // namespace deepshaft::test

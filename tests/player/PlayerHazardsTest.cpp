// Hazards and the end of a run: blade and fireball kills, the death sequence and its game-over routines,
// riding obstacles, the start floor, and platforms dropping down the shaft.
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/render/OutlineHighlight.h"

#include "player/HazardScene.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace deepshaft::test
{
namespace
{
class PlayerHazards : public testing::Test
{
  protected:
    void SetUp() override { s.start(); }

    std::size_t liveRoutines() { return s.h.scene().routines().liveCount(); }
    float heightOf(const std::string& name) { return s.h.find(name).transform().worldPosition().y; }

    HazardScene s{"hazard_shaft.json"};
};
} // namespace

TEST_F(PlayerHazards, BladesKillAtATouchAndTheKillFrameRunsTheDeathSequenceTwice)
{
    s.startRun();
    s.settle();
    PlayerController& p = s.player();
    ASSERT_EQ(s.anim().triggerCount("Death"), 0);
    s.teleport({10.0f, 0.05f, 0.0f});

    std::size_t routinesBefore = 0;
    for (int i = 0; i < 10 && !p.hazards.playerDiesByObstacle; ++i)
    {
        routinesBefore = liveRoutines();
        s.h.frame();
    }
    ASSERT_TRUE(p.hazards.playerDiesByObstacle);

    // The blade's first collider goes off; any other it has stays.
    const auto colliders = s.h.find("Blades").components<Collider>();
    ASSERT_EQ(colliders.size(), 2u);
    EXPECT_FALSE(colliders[0]->enabled());
    EXPECT_TRUE(colliders[1]->enabled());
    EXPECT_TRUE(s.active("SpilledBlood"));
    EXPECT_EQ(p.hazards.runEnd, RunEnd::Blade);

    // Both death checks ran in the frame of the kill: two deaths, two game-over routines.
    EXPECT_EQ(s.anim().triggerCount("Death"), 2);
    EXPECT_EQ(liveRoutines(), routinesBefore + 2);
    EXPECT_EQ(p.meters.health, 0.0f);
    EXPECT_FALSE(s.gm().PlayerActive());
    EXPECT_FALSE(s.active("JoyStick"));
    EXPECT_FALSE(s.active("PauseButton"));
    EXPECT_FALSE(s.active("JumpButton"));
    EXPECT_FALSE(s.active("Trail"));
    EXPECT_FALSE(s.active("Instructions")) << "each game-over routine hides the instructions at once";
    EXPECT_FALSE(s.anim().getBool("isRunning"));
    EXPECT_FALSE(s.anim().getBool("isJumping"));

    s.h.simulateGameTime(1.45f);
    EXPECT_FALSE(s.gm().GameOver());
    s.h.simulateGameTime(0.1f);
    EXPECT_TRUE(s.gm().GameOver());
    EXPECT_TRUE(s.active("GameOverMenu"));
}

TEST_F(PlayerHazards, FireballKillsWithoutBloodAndAKillBeforeTheStartActsOnTheFirstPlayingFrame)
{
    PlayerController& p = s.player();
    SceneObject fireball = s.h.scene().instantiate(p.hazards.fireballPrefab, s.character().transform().worldPosition(),
                                                   glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    ASSERT_TRUE(fireball.alive());
    s.settle();
    ASSERT_TRUE(p.hazards.playerDiesByObstacle);
    EXPECT_FALSE(fireball.component<Collider>()->enabled());
    EXPECT_FALSE(s.active("SpilledBlood"));
    EXPECT_EQ(s.anim().triggerCount("Death"), 0) << "no death checks in the menu";

    s.gm().EnterGame();
    s.h.frame();
    EXPECT_EQ(s.anim().triggerCount("Death"), 2);
    EXPECT_EQ(p.meters.health, 0.0f);
}

TEST_F(PlayerHazards, TheFirstStrikeIsWhatEndedTheRun)
{
    // A fireball strikes, then the dying character falls into a blade: blood shows, the cause stays.
    s.startRun();
    s.settle();
    PlayerController& p = s.player();
    EXPECT_EQ(p.hazards.runEnd, RunEnd::None);
    ASSERT_TRUE(s.h.scene()
                    .instantiate(p.hazards.fireballPrefab, s.character().transform().worldPosition(),
                                 glm::quat(1.0f, 0.0f, 0.0f, 0.0f))
                    .alive());
    s.settle();
    ASSERT_TRUE(p.hazards.playerDiesByObstacle);
    EXPECT_EQ(p.hazards.runEnd, RunEnd::Fireball);
    s.teleport({10.0f, 0.05f, 0.0f});
    for (int i = 0; i < 10 && !s.active("SpilledBlood"); ++i)
        s.h.frame();
    ASSERT_TRUE(s.active("SpilledBlood"));
    EXPECT_EQ(p.hazards.runEnd, RunEnd::Fireball);
}

TEST_F(PlayerHazards, ObstacleCarriesTheCharacterOnlyWhileThePlayerIsInControl)
{
    PlayerController& p = s.player();
    SceneObject obstacle = s.h.find("Obstacle");
    s.teleport({-20.0f, 0.05f, 0.0f});
    s.settle();
    EXPECT_TRUE(obstacle.component<OutlineHighlight>()->enabled()) << "entering lights the obstacle";
    EXPECT_FALSE(s.character().parent().alive()) << "no riding before the first input";

    s.startRun();
    s.settle();
    ASSERT_EQ(s.character().parent(), obstacle);

    // Riding: the character goes where the obstacle goes, here 2 units in 40 small moves.
    const float startX = s.character().transform().worldPosition().x;
    for (int i = 0; i < 40; ++i)
    {
        obstacle.transform().moveInWorld({0.05f, 0.0f, 0.0f});
        s.h.frame();
    }
    EXPECT_NEAR(s.character().transform().worldPosition().x, startX + 2.0f, 0.01f);
    EXPECT_EQ(s.character().parent(), obstacle);

    // After the death the character is no longer taken along.
    p.hazards.playerDiesByObstacle = true;
    s.h.frame();
    ASSERT_FALSE(s.gm().PlayerActive());
    s.character().detachFromParent();
    s.settle();
    EXPECT_FALSE(s.character().parent().alive());
}

TEST_F(PlayerHazards, LeavingAnObstacleSwitchesItsOutlineOffAndEndsTheRide)
{
    s.startRun();
    s.teleport({-20.0f, 0.05f, 0.0f});
    s.settle();
    SceneObject obstacle = s.h.find("Obstacle");
    ASSERT_EQ(s.character().parent(), obstacle);

    s.teleport({-30.0f, 0.05f, 0.0f});
    s.settle();
    EXPECT_FALSE(s.character().parent().alive());
    EXPECT_NEAR(s.character().transform().worldPosition().x, -30.0f, 0.05f) << "the world pose is kept";
    EXPECT_FALSE(obstacle.component<OutlineHighlight>()->enabled());
}

TEST_F(PlayerHazards, LeavingTheStartFloorHidesItAndAllowsTheScoreboard)
{
    PlayerController& p = s.player();
    s.settle();
    ASSERT_TRUE(s.active("StartFloor"));
    EXPECT_FALSE(p.announcements.scoreBoardVisible);

    s.teleport({0.0f, 0.05f, 30.0f});
    s.settle();
    EXPECT_FALSE(s.active("StartFloor"));
    EXPECT_TRUE(p.announcements.scoreBoardVisible);
}

TEST_F(PlayerHazards, LeavingAPlatformDropsIt240AndTheFogAndLimits30)
{
    // Platforms stand at x = -40, -50 and -60, one unit above the floor.
    struct Visit
    {
        const char* platform;
        float x;
        float platformY; // where the platform is before this visit
        float fogY;      // where the fog layer is after it
    };
    const Visit visits[] = {
        {"Platform1", -40.0f, 1.0f, -80.0f},
        {"Platform2", -50.0f, 1.0f, -110.0f},
        {"Platform3", -60.0f, 1.0f, -140.0f},
        {"Platform1", -40.0f, -239.0f, -170.0f}, // leaving the same platform again drops it again
    };
    const float fogStart = heightOf("GroundFog");
    const float limitsStart = heightOf("Limits");
    ASSERT_EQ(fogStart, -50.0f);
    for (const Visit& v : visits)
    {
        SCOPED_TRACE(std::string(v.platform) + " from " + std::to_string(v.platformY));
        ASSERT_EQ(heightOf(v.platform), v.platformY);
        s.teleport({v.x, v.platformY - 0.95f, 0.0f});
        s.settle();
        // Leaving detaches the character from whatever carries it.
        s.character().setParent(s.h.find("Launch0"));
        s.teleport({v.x, 60.0f, 40.0f});
        s.settle();
        EXPECT_EQ(heightOf(v.platform), v.platformY - 240.0f);
        EXPECT_EQ(s.h.find(v.platform).transform().worldPosition().x, v.x);
        EXPECT_EQ(heightOf("GroundFog"), v.fogY);
        EXPECT_EQ(heightOf("Limits"), limitsStart + (v.fogY - fogStart));
        EXPECT_FALSE(s.character().parent().alive());
    }
}
} // namespace deepshaft::test

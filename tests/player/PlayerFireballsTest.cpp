// The fireball attack: launches from deep charging zones, the one-time announcement, the launch points,
// the aim point and its decoy, and the slow motion after a jump.
#include "platform/core/Scene.h"

#include "player/HazardScene.h"

#include <glm/glm.hpp>

#include <set>
#include <string>
#include <vector>

namespace deepshaft::test
{
namespace
{
constexpr double kFrameGameTime = 0.8 / 60.0; // game seconds per test frame at the running time scale

class FireballScene : public HazardScene
{
  public:
    FireballScene() : HazardScene("hazard_shaft.json") {}

    int fireballs() { return h.scene().countActiveWithTag("Fireball"); }

    glm::vec3 placed{0.0f};

    // Puts the character at `where` and runs frames until its contact has set the aim on it; returns the game
    // clock of that frame (the launch and banner delays count from it). `placed` is where the mover has put
    // the character (within its skin of `where`).
    double enterAt(glm::vec3 where)
    {
        player().hazards.fireballTargetPos = glm::vec3(0.0f);
        teleport(where);
        placed = character().transform().worldPosition();
        for (int i = 0; i < 10 && player().hazards.fireballTargetPos != placed; ++i)
            h.frame();
        EXPECT_EQ(player().hazards.fireballTargetPos, placed) << "the zone was not entered";
        return clock();
    }
    // Runs frames while the clock stays short of `t`, so a wait ending at `t` has not ended yet.
    void runToJustBefore(double t)
    {
        while (clock() + kFrameGameTime < t - 1e-6)
            h.frame();
    }
    // Runs frames until the clock has passed `t`.
    void runPast(double t)
    {
        while (clock() < t + 1e-4)
            h.frame();
    }
};

struct LaunchCase
{
    const char* name;
    glm::vec3 where; // inside one of the deep charging zones, in the menu (the character hangs there)
    bool launches;
    bool announces;
};

const LaunchCase kLaunchCases[] = {
    {"Pad1AboveItsDepth", {200.0f, -1799.0f, 0.0f}, false, false},
    {"Pad1BelowItsDepthAnnounces", {200.0f, -1801.0f, 0.0f}, true, true},
    {"Pad2AboveItsDepth", {300.0f, -3599.0f, 0.0f}, false, false},
    {"Pad2BelowItsDepthNeverAnnounces", {300.0f, -3601.0f, 0.0f}, true, false},
    {"Pad3BelowItsDepthNeverAnnounces", {400.0f, -5001.0f, 0.0f}, true, false},
};

class PlayerFireballsLaunch : public testing::TestWithParam<LaunchCase>
{
};
} // namespace

TEST_P(PlayerFireballsLaunch, ChargingZoneLaunchesOnlyBelowItsDepth)
{
    const LaunchCase& c = GetParam();
    FireballScene s;
    s.start();
    PlayerController& p = s.player();

    const double contact = s.enterAt(c.where);
    EXPECT_FALSE(p.hazards.isSwitchedToDecoy);

    s.runToJustBefore(contact + 0.2);
    EXPECT_EQ(s.fireballs(), 0) << "a launch waits 0.2 s";
    EXPECT_EQ(s.active("FireballBanner"), c.announces) << "the banner shows at the contact";
    s.runPast(contact + 0.2);
    ASSERT_EQ(s.fireballs(), c.launches ? 1 : 0);
    EXPECT_EQ(p.announcements.fireballsAnnounced, c.launches);
    if (c.launches)
    {
        const glm::vec3 from =
            p.hazards.missileSpawnPos.at(static_cast<std::size_t>(p.hazards.objectIndex)).transform().worldPosition();
        SceneObject fireball;
        for (const SceneObject& o : s.h.scene().findAll("Fireball"))
            if (!o.isTemplate())
                fireball = o;
        ASSERT_TRUE(fireball.alive());
        EXPECT_EQ(fireball.transform().worldPosition(), from);
    }

    s.runToJustBefore(contact + 1.9);
    EXPECT_EQ(s.active("FireballBanner"), c.announces);
    s.runPast(contact + 1.9);
    EXPECT_FALSE(s.active("FireballBanner")) << "the banner shows for 1.9 s";
    EXPECT_EQ(s.voice().playCount(), c.announces ? 1 : 0);
    if (c.announces)
    {
        EXPECT_EQ(s.voice().lastClip(), "fireball-warning");
    }
}

INSTANTIATE_TEST_SUITE_P(Zones, PlayerFireballsLaunch, testing::ValuesIn(kLaunchCases),
                         [](const testing::TestParamInfo<LaunchCase>& info) { return std::string(info.param.name); });

namespace
{
class PlayerFireballs : public testing::Test
{
  protected:
    void SetUp() override { s.start(); }
    FireballScene s;
};
} // namespace

TEST_F(PlayerFireballs, WithSoundOffTheAnnouncementShowsTheBannerButStaysSilent)
{
    s.gm().TurnSound();
    ASSERT_FALSE(s.gm().sound);
    const double contact = s.enterAt({200.0f, -1801.0f, 0.0f});
    EXPECT_TRUE(s.active("FireballBanner"));
    s.runPast(contact + 0.2);
    EXPECT_EQ(s.fireballs(), 1);
    EXPECT_EQ(s.voice().playCount(), 0);
    EXPECT_FALSE(s.player().announcements.soundFireballAnnouncePlayed);
}

TEST_F(PlayerFireballs, TwoContactsBeforeTheFirstLaunchLaunchTwiceWithOneSound)
{
    const glm::vec3 deep{200.0f, -1801.0f, 0.0f};
    const double first = s.enterAt(deep);
    s.teleport({200.0f, -1700.0f, 0.0f}); // out of the zone
    s.settle();
    s.runToJustBefore(first + 0.1);
    const double second = s.enterAt(deep);
    ASSERT_LT(second, first + 0.2) << "the second contact came before the first launch";

    s.runPast(second + 0.2);
    EXPECT_EQ(s.fireballs(), 2) << "no cooldown";
    EXPECT_EQ(s.voice().playCount(), 1) << "the sound guard lets one sound through";

    s.runPast(first + 1.9);
    EXPECT_FALSE(s.active("FireballBanner")) << "the first banner routine hides it";
}

TEST_F(PlayerFireballs, LaunchPointsAreAllUsedAndTheFireballStartsAtTheOneDrawn)
{
    PlayerController& p = s.player();
    std::set<int> drawn;
    for (int launch = 0; launch < 24; ++launch)
    {
        const double contact = s.enterAt({200.0f, -1801.0f, 0.0f});
        s.runPast(contact + 0.2);
        ASSERT_EQ(s.fireballs(), launch + 1);
        ASSERT_GE(p.hazards.objectIndex, 0);
        ASSERT_LT(p.hazards.objectIndex, 3);
        drawn.insert(p.hazards.objectIndex);
        s.teleport({200.0f, -1700.0f, 0.0f});
        s.settle();
    }
    EXPECT_EQ(drawn, (std::set<int>{0, 1, 2}));
}

TEST_F(PlayerFireballs, AimFollowsTheObstacleLeftUntilAZoneIsEntered)
{
    PlayerController& p = s.player();
    SceneObject obstacle = s.h.find("Obstacle");
    s.enterAt({-20.0f, 0.05f, 0.0f});
    EXPECT_FALSE(p.hazards.isSwitchedToDecoy);

    s.teleport({-30.0f, 0.05f, 0.0f});
    s.settle();
    ASSERT_TRUE(p.hazards.isSwitchedToDecoy);
    EXPECT_EQ(p.hazards.decoyTarget, obstacle);
    EXPECT_EQ(p.hazards.fireballTargetPos, obstacle.transform().worldPosition());

    // The aim keeps to the decoy frame by frame, wherever it goes.
    for (const glm::vec3 to : {glm::vec3(-20.0f, 5.0f, 7.0f), glm::vec3(-25.0f, 9.0f, -3.0f)})
    {
        obstacle.transform().setWorldPosition(to);
        s.h.frame();
        EXPECT_EQ(p.hazards.fireballTargetPos, to);
    }

    // A charging zone brings the aim back to the character, and it stays there.
    s.enterAt({60.0f, 0.05f, 0.0f});
    EXPECT_FALSE(p.hazards.isSwitchedToDecoy);
    obstacle.transform().setWorldPosition({-20.0f, 1.0f, 0.0f});
    s.h.frame(5);
    EXPECT_EQ(p.hazards.fireballTargetPos, s.placed);
}

TEST_F(PlayerFireballs, StayingInAZoneMovesTheAimOnlyOnceThePlayerIsInControl)
{
    PlayerController& p = s.player();
    s.enterAt({60.0f, 0.05f, 0.0f});
    const glm::vec3 entered = s.placed;
    s.teleport({61.5f, 0.05f, 1.0f}); // still inside the zone
    s.settle();
    s.h.frame(10);
    EXPECT_EQ(p.hazards.fireballTargetPos, entered) << "staying before the first input leaves the aim";

    s.startRun();
    s.settle();
    const glm::vec3 now = s.character().transform().worldPosition();
    EXPECT_NEAR(p.hazards.fireballTargetPos.x, now.x, 0.05f);
    EXPECT_NEAR(p.hazards.fireballTargetPos.z, now.z, 0.05f);
    EXPECT_NEAR(p.hazards.fireballTargetPos.x, 61.5f, 0.05f);
    EXPECT_FALSE(p.hazards.isSwitchedToDecoy);
}

TEST_F(PlayerFireballs, SlowMotionEndsHalfASecondOfGameTimeAfterAJump)
{
    s.startRun();
    s.settle();
    PlayerController& p = s.player();
    p.Jump();
    EXPECT_TRUE(p.movement.slowMotion);
    s.h.simulateGameTime(0.45f);
    EXPECT_TRUE(p.movement.slowMotion);
    s.h.simulateGameTime(0.15f);
    EXPECT_FALSE(p.movement.slowMotion) << "0.6 s after the jump";
}
} // namespace deepshaft::test

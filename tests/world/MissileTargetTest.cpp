#include "world/MissileTarget.h"

#include "platform/physics/RigidBody.h"
#include "platform/render/ParticleSystem.h"

#include "flow/GameManager.h"
#include "player/PlayerController.h"
#include "support/SceneHarness.h"
#include "world/ShakeableTransform.h"
#include "world/WorldTestSteps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>

namespace deepshaft::test
{
namespace
{
constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};

// Runs frames until the fireball has exploded (or a few seconds have passed).
bool runUntilCollided(SceneHarness& h, const MissileTarget& fireball)
{
    for (int i = 0; i < 300 && !fireball.collided; ++i)
        h.frame();
    return fireball.collided;
}

int timesPlayed(SceneHarness& h, const std::string& clip)
{
    const auto& played = h.audio().played();
    return static_cast<int>(std::count(played.begin(), played.end(), clip));
}

// With the player's scene: a launch from a point, the player's aim set first.
SceneObject launch(SceneHarness& h, glm::vec3 from, glm::vec3 aim)
{
    PlayerController& player = h.get<PlayerController>("Player");
    player.hazards.fireballTargetPos = aim;
    return h.scene().instantiate(player.hazards.fireballPrefab, from, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}
} // namespace

// --- The cap (world_fireball_cap.json: five fireballs and a fireball-tagged shell, all inactive until the
// test lets them take part)

TEST(MissileTarget, CapRefusesAThirdFireballWhileTheRegisteredOneFlies)
{
    SceneHarness h("world_fireball_cap.json");
    ASSERT_TRUE(h.started()) << logText(h);
    auto takePart = [&h](const char* name)
    {
        SceneObject o = h.find(name);
        o.setActive(true);
        return o;
    };

    SceneObject first = takePart("Fireball1");
    EXPECT_EQ(MissileTarget::instance.get(), first.component<MissileTarget>());
    SceneObject second = takePart("Fireball2");
    SceneObject third = takePart("Fireball3");
    EXPECT_TRUE(first.alive());
    EXPECT_TRUE(second.alive());
    EXPECT_FALSE(third.alive()) << "a third live fireball never flies";

    // Once the registered one is gone the next launch registers itself and is not counted, even with
    // three fireball-tagged objects live.
    h.scene().destroy(first);
    takePart("Shell");
    SceneObject fourth = takePart("Fireball4");
    EXPECT_TRUE(fourth.alive());
    EXPECT_EQ(MissileTarget::instance.get(), fourth.component<MissileTarget>());

    // The new registration caps again.
    SceneObject fifth = takePart("Fireball5");
    EXPECT_FALSE(fifth.alive());
}

// --- Explosions without a player (world_fireball_blast.json: no camera, no sound, no game manager)

TEST(MissileTarget, ExplodesOnceOnItsFirstContact)
{
    SceneHarness h("world_fireball_blast.json");
    ASSERT_TRUE(h.started()) << logText(h);
    SceneObject diver = h.find("Diver"); // dives from (0, 3, 0) at its aim (0, 0, 0), onto the floor's top at y 0.5
    MissileTarget& fireball = h.get<MissileTarget>("Diver");
    SceneObject trail = diver.findChild("Trail");
    ASSERT_TRUE(trail.alive());

    ASSERT_TRUE(runUntilCollided(h, fireball));

    // Explodes: still there this frame, but no longer moved by physics.
    EXPECT_TRUE(diver.alive());
    EXPECT_TRUE(diver.component<RigidBody>()->isKinematic);

    // The trail stays behind where it was and stops emitting.
    EXPECT_FALSE(trail.parent().alive());
    EXPECT_FALSE(trail.component<ParticleSystem>()->emitting());
    const glm::vec3 trailAt = trail.transform().worldPosition();
    EXPECT_GT(trailAt.y, 0.4f);

    // The explosion sits at the contact on the floor's top, standing upright on it.
    SceneObject explosion = h.find("Explosion");
    ASSERT_TRUE(explosion.alive());
    const glm::vec3 at = explosion.transform().worldPosition();
    EXPECT_NEAR(at.y, 0.5f, 0.05f);
    EXPECT_NEAR(at.x, 0.0f, 0.3f);
    EXPECT_NEAR(at.z, 0.0f, 0.3f);
    const glm::vec3 standing = explosion.transform().worldRotation() * kUp;
    EXPECT_NEAR(standing.y, 1.0f, 1e-3f);

    // Nobody hears it: no game manager, no player, no camera.
    EXPECT_EQ(timesPlayed(h, "explosion"), 0);

    // The fireball goes in the next frame; the trail stays put.
    h.frame();
    EXPECT_FALSE(diver.alive());
    EXPECT_EQ(trail.transform().worldPosition(), trailAt);

    // The trail goes after its duration plus its particles' lifetime (1 + 0.5 s), the explosion after its
    // own duration (2 s), both in game time from the explosion.
    h.simulateGameTime(1.3f);
    EXPECT_TRUE(trail.alive());
    EXPECT_TRUE(explosion.alive());
    h.simulateGameTime(0.4f);
    EXPECT_FALSE(trail.alive());
    EXPECT_TRUE(explosion.alive());
    h.simulateGameTime(0.5f);
    EXPECT_FALSE(explosion.alive());
}

TEST(MissileTarget, ExplosionTurnsUpOntoTheContactNormal)
{
    SceneHarness h("world_fireball_blast.json");
    ASSERT_TRUE(h.started()) << logText(h);
    MissileTarget& fireball = h.get<MissileTarget>("Rammer"); // flies along +x into the wall's face at x 35
    fireball.TargetObject = {40.0f, 1.0f, 0.0f};              // no player: the aim set here holds

    ASSERT_TRUE(runUntilCollided(h, fireball));

    // Its explosion template keeps the particle system on its first child, which sets the lifetime (3 s).
    SceneObject explosion = h.find("ChildBlast");
    ASSERT_TRUE(explosion.alive());
    EXPECT_NEAR(explosion.transform().worldPosition().x, 35.0f, 0.05f);
    const glm::vec3 standing = explosion.transform().worldRotation() * kUp;
    EXPECT_NEAR(standing.x, -1.0f, 1e-3f); // the wall's normal points back at the fireball
    h.simulateGameTime(2.7f);
    EXPECT_TRUE(explosion.alive());
    h.simulateGameTime(0.5f);
    EXPECT_FALSE(explosion.alive());
}

TEST(MissileTarget, SecondContactDoesNothing)
{
    SceneHarness h("world_fireball_blast.json");
    ASSERT_TRUE(h.started()) << logText(h);
    MissileTarget& fireball = h.get<MissileTarget>("Diver");
    ASSERT_TRUE(runUntilCollided(h, fireball));
    ASSERT_EQ(h.scene().findAll("Explosion").size(), 1u);

    // Another contact before the fireball is gone, as when it grazes a second wall in the same step.
    fireball.onCollision(Collision{h.find("Wall"), {glm::vec3(35.0f, 1.0f, 0.0f)}, {glm::vec3(-1.0f, 0.0f, 0.0f)}});

    EXPECT_EQ(h.scene().findAll("Explosion").size(), 1u);
    h.frame();
    EXPECT_FALSE(h.find("Diver").alive());
}

TEST(MissileTarget, FireballsTouchingEachOtherDoNotExplode)
{
    SceneHarness h("world_fireball_twins.json"); // two fireballs 6 units apart, aimed at the point between them
    ASSERT_TRUE(h.started()) << logText(h);
    SceneObject a = h.find("Twin1");
    SceneObject b = h.find("Twin2");
    const glm::vec3 between{0.0f, 10.0f, 20.0f};
    h.get<MissileTarget>("Twin1").TargetObject = between;
    h.get<MissileTarget>("Twin2").TargetObject = between;

    float closest = 1e9f;
    for (int i = 0; i < 90; ++i)
    {
        h.frame();
        closest = std::min(closest, glm::length(a.transform().worldPosition() - b.transform().worldPosition()));
    }

    ASSERT_LT(closest, 1.0f) << "the two spheres of radius 0.5 should have touched";
    EXPECT_TRUE(a.alive());
    EXPECT_TRUE(b.alive());
    EXPECT_FALSE(h.get<MissileTarget>("Twin1").collided);
    EXPECT_FALSE(h.get<MissileTarget>("Twin2").collided);
    EXPECT_FALSE(h.find("Explosion").alive());
}

// --- With the player (world_fireball_player.json: the player at the origin, its camera marker 10 units
// behind and 5 up, so the camera looks along +z; walls at z 13.5 in view and at z -33.5 behind the camera)

TEST(MissileTarget, FliesStraightAtThePlayersAimAtItsSpeed)
{
    SceneHarness h("world_fireball_player.json");
    ASSERT_TRUE(h.started()) << logText(h);
    h.frame();
    SceneObject fb = launch(h, {-3.0f, 2.0f, 4.0f}, {-3.0f, 2.0f, 12.0f});
    ASSERT_TRUE(fb.alive());
    MissileTarget& fireball = *fb.component<MissileTarget>();

    const double before = h.scene().time().clock();
    h.frame();
    const float dt = static_cast<float>(h.scene().time().clock() - before);

    EXPECT_EQ(fireball.TargetObject, glm::vec3(-3.0f, 2.0f, 12.0f));
    EXPECT_NEAR(fireball.moveSpeed, 10.0f * dt, 1e-6f);
    const glm::vec3 p = fb.transform().worldPosition();
    EXPECT_NEAR(p.z, 4.0f + 10.0f * dt, 1e-4f);
    EXPECT_NEAR(p.x, -3.0f, 1e-4f);
    EXPECT_NEAR(p.y, 2.0f, 1e-4f);

    // The aim moves with the player's: the next frame flies at the new point, straight up from here.
    h.get<PlayerController>("Player").hazards.fireballTargetPos = {p.x, 9.0f, p.z};
    const double next = h.scene().time().clock();
    h.frame();
    const float dt2 = static_cast<float>(h.scene().time().clock() - next);
    EXPECT_NEAR(fb.transform().worldPosition().y, p.y + 10.0f * dt2, 1e-4f);
}

TEST(MissileTarget, LandsExactlyOnTheAimWhenCloserThanOneFrame)
{
    SceneHarness h("world_fireball_player.json");
    ASSERT_TRUE(h.started()) << logText(h);
    h.frame();
    const glm::vec3 aim{1.0f, 2.0f, 6.0f};
    SceneObject fb = launch(h, aim + glm::vec3(0.05f, 0.0f, 0.0f), aim);

    h.frame();
    EXPECT_EQ(fb.transform().worldPosition(), aim);
    h.frame(5);
    EXPECT_EQ(fb.transform().worldPosition(), aim);
}

namespace
{
struct TurnCase
{
    const char* name;
    float offAxis;      // radians between the facing and the direction to the aim
    float expectedTurn; // radians turned in one 0.02 s frame at rotSpeed 5
};
// Names the case in failure messages.
void PrintTo(const TurnCase& c, std::ostream* os)
{
    *os << c.name;
}
constexpr TurnCase kTurnCases[] = {
    {"WideAngleTurnsByTheLimit", 1.5707964f, 0.1f},
    {"JustOverTheLimitTurnsByTheLimit", 0.12f, 0.1f},
    {"SmallAngleLinesUpExactly", 0.05f, 0.05f},
};
class MissileTargetTurnTest : public testing::TestWithParam<TurnCase>
{
};
} // namespace

TEST_P(MissileTargetTurnTest, TurnsByAtMostRotSpeedTimesFrameTime)
{
    const TurnCase& c = GetParam();
    SceneHarness h("world_fireball_player.json");
    ASSERT_TRUE(h.started()) << logText(h);
    h.frame();
    const glm::vec3 from{0.0f, 2.0f, 4.0f};
    SceneObject fb = launch(h, from, from + 20.0f * glm::vec3(std::sin(c.offAxis), 0.0f, std::cos(c.offAxis)));
    ASSERT_EQ(fb.transform().forward(), glm::vec3(0.0f, 0.0f, 1.0f));

    physicsSteps(h, 1); // one frame of exactly 0.02 s of game time

    const glm::vec3 facing = fb.transform().forward();
    EXPECT_NEAR(glm::length(facing), 1.0f, 1e-5f);
    EXPECT_NEAR(std::acos(std::clamp(facing.z, -1.0f, 1.0f)), c.expectedTurn, 2e-4f);
    EXPECT_GT(facing.x, 0.0f); // toward the aim
    EXPECT_NEAR(facing.y, 0.0f, 1e-5f);
}
INSTANTIATE_TEST_SUITE_P(Table, MissileTargetTurnTest, testing::ValuesIn(kTurnCases),
                         [](const auto& info) { return std::string(info.param.name); });

namespace
{
struct BlastCase
{
    const char* name;
    bool soundOn;
    bool gameOver;
    bool onScreen;
    bool heard; // sound played and camera shaken
};
// Names the case in failure messages.
void PrintTo(const BlastCase& c, std::ostream* os)
{
    *os << c.name;
}
constexpr BlastCase kBlastCases[] = {
    {"SeenDuringARunIsHeardAndShakes", true, false, true, true},
    {"SoundSwitchedOffIsSilentAndStill", false, false, true, false},
    {"AfterGameOverIsSilentAndStill", true, true, true, false},
    {"OffScreenIsSilentAndStill", true, false, false, false},
};
class MissileTargetBlastTest : public testing::TestWithParam<BlastCase>
{
};
} // namespace

TEST_P(MissileTargetBlastTest, SoundAndShakeOnlyWhenHeardAndSeen)
{
    const BlastCase& c = GetParam();
    SceneHarness h("world_fireball_player.json");
    ASSERT_TRUE(h.started()) << logText(h);
    h.frame();
    GameManager& game = h.get<GameManager>("GameManager");
    game.sound = c.soundOn;
    if (c.gameOver)
        game.PlayerDies();
    const float z = c.onScreen ? 10.0f : -30.0f;
    SceneObject fb = launch(h, {0.0f, 2.0f, z}, {0.0f, 2.0f, z + (c.onScreen ? 10.0f : -10.0f)});
    MissileTarget& fireball = *fb.component<MissileTarget>();

    ASSERT_TRUE(runUntilCollided(h, fireball));

    EXPECT_EQ(fireball.fireballOnScreen, c.onScreen);
    EXPECT_TRUE(h.find("Explosion").alive()); // it explodes either way
    const ShakeableTransform& shake = h.get<ShakeableTransform>("CameraMarker");
    if (c.heard)
    {
        EXPECT_EQ(timesPlayed(h, "explosion"), 1);
        EXPECT_GT(shake.trauma, 0.9f); // full stress, decayed by at most one frame
    }
    else
    {
        EXPECT_EQ(timesPlayed(h, "explosion"), 0);
        EXPECT_EQ(shake.trauma, 0.0f);
    }
}
INSTANTIATE_TEST_SUITE_P(Table, MissileTargetBlastTest, testing::ValuesIn(kBlastCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MissileTarget, HazardKillMakesEveryFireballVanishWithoutExploding)
{
    SceneHarness h("world_fireball_player.json");
    ASSERT_TRUE(h.started()) << logText(h);
    h.frame();
    SceneObject a = launch(h, {-2.0f, 3.0f, 6.0f}, {0.0f, 8.0f, 5.0f});
    SceneObject b = launch(h, {2.0f, 3.0f, 6.0f}, {0.0f, 8.0f, 5.0f});
    h.frame();
    ASSERT_TRUE(a.alive());
    ASSERT_TRUE(b.alive());

    h.get<PlayerController>("Player").hazards.playerDiesByObstacle = true;
    h.frame();
    EXPECT_TRUE(a.alive()) << "they go in the frame after the one that sees the kill";
    EXPECT_TRUE(b.alive());
    h.frame();

    EXPECT_FALSE(a.alive());
    EXPECT_FALSE(b.alive());
    EXPECT_FALSE(h.find("Explosion").alive());
    EXPECT_EQ(timesPlayed(h, "explosion"), 0);
    EXPECT_EQ(h.get<ShakeableTransform>("CameraMarker").trauma, 0.0f);
}
} // namespace deepshaft::test

// The meters of a run: drain and recharge, clamps, sliders, drain rates by depth, and what the three
// resource pads do while the character enters, stands on and leaves them.
#include "platform/render/MeshRenderer.h"
#include "platform/render/OutlineHighlight.h"
#include "platform/ui/Slider.h"

#include "player/HazardScene.h"

#include <glm/glm.hpp>

#include <array>
#include <string>
#include <vector>

namespace deepshaft::test
{
namespace
{
// Pad N stands at x = 10 N on the floor; its body and charging zone both hold a character standing there.
glm::vec3 onPad(int pad)
{
    return {10.0f * static_cast<float>(pad), 0.05f, 0.0f};
}

// Keeps the order of the renderer's array, so a comparison with an expected list checks which slot
// each material sits in as well as which materials are there.
std::vector<std::string> materialNames(const MeshRenderer& renderer)
{
    std::vector<std::string> names;
    for (const Material& m : renderer.materials)
        names.push_back(m.name);
    return names;
}

// Each test gets its own fixture and so its own started scene; rates, meters and lit surfaces
// changed by one test do not carry over to the next.
class PlayerMeters : public testing::Test
{
  protected:
    void SetUp() override { s.start(); }

    MeshRenderer& look(int pad) { return s.h.get<MeshRenderer>("Pad" + std::to_string(pad) + "Look"); }
    bool outlined(const std::string& name) { return s.h.get<OutlineHighlight>(name).enabled(); }

    HazardScene s{"hazard_meters.json"};
};
} // namespace

TEST_F(PlayerMeters, EmptyMeterTakesHealthTheNextFrameAndTheDeathCheckActsTheFrameAfter)
{
    s.startRun();
    PlayerController& p = s.player();
    const double drainStart = s.clock();

    // Rate 9 with no charging: 100 / 9 s of game time to empty.
    int frames = 0;
    while (p.meters.level[0] > 0.0f && frames < 5000)
    {
        s.h.frame();
        ++frames;
    }
    ASSERT_EQ(p.meters.level[0], 0.0f) << "the clamp lands an overdrawn meter on 0";
    EXPECT_NEAR(s.clock() - drainStart, 100.0 / 9.0, 0.02);
    EXPECT_EQ(p.meters.health, 100.0f) << "health is taken only by the next frame's step";

    s.h.frame();
    EXPECT_EQ(p.meters.health, 0.0f);
    EXPECT_EQ(s.anim().triggerCount("Death"), 0) << "the death check ran before health was taken";
    EXPECT_TRUE(s.gm().PlayerActive());

    s.h.frame();
    EXPECT_EQ(s.anim().triggerCount("Death"), 1);
    EXPECT_FALSE(s.gm().PlayerActive()) << "the death sequence takes the controls away";
    EXPECT_EQ(p.movement.moveDirection, glm::vec3(0.0f));
    EXPECT_EQ(p.CameraAngleSpeed, 0.0f);
    const double deathFrame = s.clock();

    s.h.frame();
    EXPECT_EQ(s.anim().triggerCount("Death"), 2) << "the check repeats until the run is over";

    while (!s.gm().GameOver() && s.clock() < deathFrame + 3.0)
        s.h.frame();
    ASSERT_TRUE(s.gm().GameOver());
    const double frameDt = 0.8 / 60.0;
    EXPECT_GE(s.clock() - deathFrame, 1.5 - 1e-4) << "the game-over panel follows 1.5 s of game time later";
    EXPECT_LT(s.clock() - deathFrame, 1.5 + frameDt + 1e-4);

    const int deaths = s.anim().triggerCount("Death");
    s.h.frame(30);
    EXPECT_EQ(s.anim().triggerCount("Death"), deaths) << "no death checks once the run is over";
}

TEST(PlayerMeterEnds, TheEmptyMeterIsWhatEndedTheRun)
{
    // Which meters are empty when health goes, and the cause the player records: the first of them.
    const struct
    {
        bool empty[3];
        RunEnd cause;
    } cases[] = {{{true, false, false}, RunEnd::Meter1},
                 {{false, true, false}, RunEnd::Meter2},
                 {{false, false, true}, RunEnd::Meter3},
                 {{false, true, true}, RunEnd::Meter2}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(wordOf(c.cause));
        HazardScene run{"hazard_meters.json"};
        run.start();
        run.startRun();
        PlayerController& p = run.player();
        run.h.frame();
        EXPECT_EQ(p.hazards.runEnd, RunEnd::None);
        p.meters.level[0] = c.empty[0] ? 0.0f : 100.0f;
        p.meters.level[1] = c.empty[1] ? 0.0f : 100.0f;
        p.meters.level[2] = c.empty[2] ? 0.0f : 100.0f;
        run.h.frame();
        ASSERT_EQ(p.meters.health, 0.0f);
        EXPECT_EQ(p.hazards.runEnd, c.cause);
        // A meter emptied later changes nothing.
        p.meters.level[0] = 0.0f;
        run.h.frame(3);
        EXPECT_EQ(p.hazards.runEnd, c.cause);
    }
}

TEST_F(PlayerMeters, ClampsHoldResourceMetersWithinZeroToHundredAndLeaveHealthToThePlayingStep)
{
    PlayerController& p = s.player();
    p.meters.level[0] = 130.0f;
    p.meters.level[1] = -4.0f;
    p.meters.level[2] = 55.0f;
    p.meters.health = 130.0f;
    s.h.frame(); // the menu: only the clamps run
    EXPECT_EQ(p.meters.level[0], 100.0f);
    EXPECT_EQ(p.meters.level[1], 0.0f);
    EXPECT_EQ(p.meters.level[2], 55.0f);
    EXPECT_EQ(p.meters.health, 130.0f) << "the clamps leave health alone";

    p.meters.level[1] = 60.0f;
    s.gm().EnterGame();
    s.h.frame();
    EXPECT_EQ(p.meters.health, 100.0f) << "the playing step caps health at 100";
    EXPECT_EQ(p.meters.level[1], 60.0f) << "no drain before the first input";
}

TEST_F(PlayerMeters, SlidersShowTheMetersAsTheyStoodBeforeThisFramesDrain)
{
    s.startRun();
    PlayerController& p = s.player();
    p.meters.level[1] = 37.0f;
    p.meters.level[2] = 12.5f;
    p.meters.health = 80.0f;
    s.h.frame();
    EXPECT_EQ(s.h.get<Slider>("Resource2Bar").value(), 37.0f);
    EXPECT_EQ(s.h.get<Slider>("Resource3Bar").value(), 12.5f);
    EXPECT_EQ(s.h.get<Slider>("HealthBar").value(), 80.0f);
    EXPECT_LT(p.meters.level[1], 37.0f) << "the drain follows the sliders within the frame";
    EXPECT_LT(p.meters.level[2], 12.5f);
}

TEST_F(PlayerMeters, DrainRatesFollowTheDepthBandsWhileTheFirstMeterIsAtLeast45)
{
    // Steps in order: the rates of the last band passed stay until another band test passes. In the menu the
    // character hangs where it is put, so each height is exact.
    struct Step
    {
        float y;
        float resource1;
        std::array<float, 3> rates;
    };
    const Step steps[] = {
        {0.0f, 100.0f, {9.0f, 1.0f, 1.0f}},     // above -750: the scene's rates
        {-1500.0f, 100.0f, {9.0f, 1.0f, 1.0f}}, // exactly -1500 is in neither of the first two bands
        {-1499.0f, 100.0f, {9.0f, 9.0f, 9.0f}},   {-1501.0f, 100.0f, {10.0f, 10.0f, 10.0f}},
        {-900.0f, 44.0f, {10.0f, 10.0f, 10.0f}}, // too little in the first meter: no change
        {-900.0f, 45.0f, {9.0f, 9.0f, 9.0f}},     {-8000.0f, 100.0f, {9.0f, 9.0f, 9.0f}}, // exactly -8000 is in no band
        {-8001.0f, 44.9f, {9.0f, 9.0f, 9.0f}},    {-8001.0f, 100.0f, {11.0f, 11.0f, 11.0f}},
        {-100.0f, 100.0f, {11.0f, 11.0f, 11.0f}}, // back above -750: the rates stay
    };
    PlayerController& p = s.player();
    for (const Step& step : steps)
    {
        SCOPED_TRACE("y " + std::to_string(step.y) + ", resource1 " + std::to_string(step.resource1));
        s.teleport({500.0f, step.y, 500.0f});
        p.meters.level[0] = step.resource1;
        s.h.frame();
        ASSERT_EQ(s.character().transform().worldPosition().y, step.y);
        EXPECT_EQ(p.meters.rate[0], step.rates[0]);
        EXPECT_EQ(p.meters.rate[1], step.rates[1]);
        EXPECT_EQ(p.meters.rate[2], step.rates[2]);
    }
}

TEST_F(PlayerMeters, FullMeterEntersItsChargingZoneWithoutBannerOrSound)
{
    s.teleport(onPad(1));
    s.settle();
    EXPECT_TRUE(s.player().hazards.fireballTargetPos != glm::vec3(0.0f)) << "the zone was entered";
    EXPECT_FALSE(s.active("Rsrc1Banner"));
    EXPECT_EQ(s.voice().playCount(), 0);
}

TEST_F(PlayerMeters, EnteringAZoneOfAPartlyEmptyMeterShowsItsBannerAndPlaysTheChargingSoundOnce)
{
    PlayerController& p = s.player();
    p.meters.level[2] = 50.0f;
    s.teleport(onPad(3));
    s.settle();
    EXPECT_TRUE(s.active("Rsrc3Banner"));
    EXPECT_FALSE(s.active("Rsrc1Banner"));
    ASSERT_EQ(s.voice().playCount(), 1);
    EXPECT_EQ(s.voice().lastClip(), "charge");
    EXPECT_TRUE(p.meters.soundFXplayed);

    // Stepping off: the pad body re-arms the sound at once, the banner goes a second after leaving the zone.
    s.teleport({70.0f, 0.05f, 0.0f});
    s.settle();
    EXPECT_FALSE(p.meters.soundFXplayed) << "leaving the pad body re-arms the sound";
    EXPECT_TRUE(s.active("Rsrc3Banner")) << "the banner stays for a second after leaving";
    s.h.simulateGameTime(1.0f);
    EXPECT_FALSE(s.active("Rsrc3Banner"));
}

TEST_F(PlayerMeters, StandingOnAPadBeforeTheFirstInputNeitherChargesNorCarriesTheCharacter)
{
    PlayerController& p = s.player();
    p.meters.level[0] = 50.0f;
    s.teleport(onPad(1));
    s.settle();
    s.h.frame(30);
    EXPECT_TRUE(s.active("Rsrc1Banner")) << "entering works in any state";
    EXPECT_FALSE(p.meters.gain[0]);
    EXPECT_EQ(p.meters.level[0], 50.0f);
    EXPECT_FALSE(s.character().parent().alive());
    EXPECT_EQ(materialNames(look(1)), (std::vector<std::string>{"pad-top", "pad-side-1"}));
}

TEST_F(PlayerMeters, PadChargesWhileStoodOnAndForOneAndAHalfSecondsAfterLeaving)
{
    s.startRun();
    PlayerController& p = s.player();
    p.meters.level[0] = 50.0f;
    s.teleport(onPad(1));
    s.settle();
    ASSERT_TRUE(p.meters.gain[0]);
    EXPECT_EQ(s.character().parent(), s.h.find("Pad1Body")) << "the pad carries the character";

    const float before = p.meters.level[0];
    s.h.simulateGameTime(0.5f);
    EXPECT_NEAR(p.meters.level[0] - before, 40.0f * 0.5f, 1.0f) << "recharge at the general rate, no drain";

    s.h.simulateGameTime(1.0f);
    EXPECT_EQ(p.meters.level[0], 100.0f) << "held at exactly 100 by the clamps";

    s.teleport({50.0f, 0.05f, 0.0f});
    s.settle();
    EXPECT_FALSE(s.character().parent().alive()) << "leaving the pad body ends the ride";
    s.h.simulateGameTime(1.4f);
    EXPECT_TRUE(p.meters.gain[0]);
    EXPECT_EQ(p.meters.level[0], 100.0f);
    s.h.simulateGameTime(0.2f);
    EXPECT_FALSE(p.meters.gain[0]);
    s.h.frame(10);
    EXPECT_LT(p.meters.level[0], 100.0f) << "draining again";
}

TEST_F(PlayerMeters, PadLooksChargingWhileBelowFullAndAtRestOnceFullOrLeft)
{
    s.startRun();
    s.settle();
    PlayerController& p = s.player();
    ASSERT_EQ(p.hitObject, std::vector<SceneObject>{s.h.find("Ground")}) << "the floor below is lit";
    ASSERT_TRUE(outlined("Ground"));

    p.meters.level[1] = 50.0f;
    s.teleport(onPad(2));
    s.settle();
    const std::vector<std::string> charging{"charge-3", "charge-1"};
    EXPECT_EQ(materialNames(look(2)), charging);
    EXPECT_EQ(p.meters.mats, look(2).materials) << "the array written last is kept";
    EXPECT_EQ(materialNames(look(1)), (std::vector<std::string>{"pad-top", "pad-side-1"})) << "other pads keep theirs";
    EXPECT_TRUE(outlined("Pad2Body")) << "the entered pad lights up";
    EXPECT_FALSE(outlined("Ground")) << "the surfaces lit before go dark";

    const std::vector<std::string> atRest{"rest-3", "rest-1"};
    s.h.simulateGameTime(1.5f);
    ASSERT_EQ(p.meters.level[1], 100.0f);
    EXPECT_EQ(materialNames(look(2)), atRest);

    p.meters.soundFXplayed = true;
    s.teleport({50.0f, 0.05f, 0.0f});
    s.settle();
    EXPECT_EQ(materialNames(look(2)), atRest);
    EXPECT_FALSE(outlined("Pad2Body"));
    EXPECT_FALSE(p.meters.soundFXplayed);
}
} // namespace deepshaft::test

// What a player sees of a pad's charge and of a landing, beside the rules: motes fly from a charging pad to
// its meter and stop when the meter stops charging, and a ring of dust spreads from where the character lands,
// wider on a hard landing, and fades.
#include "platform/core/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/Widget.h"

#include "feedback/LandingImpact.h"
#include "feedback/LandingRing.h"
#include "feedback/PadChargeFlow.h"
#include "player/PlayerController.h"
#include "support/BuiltInRun.h"

#include <gtest/gtest.h>

#include <string>

namespace deepshaft::test
{
namespace
{
// The first mote in flight's screen centre, or none shown.
std::optional<glm::vec2> firstMote(Scene& scene)
{
    const SceneObject mote = scene.find("PadMote1");
    if (!mote.activeInHierarchy())
        return std::nullopt;
    return mote.component<Widget>()->screenRect().center();
}
} // namespace

TEST(PadChargeFlowTest, MotesFlyFromTheChargingPadToItsMeterAndStopWithTheCharge)
{
    BuiltInRun run;
    Scene& scene = run.scene();
    const PadChargeFlow& flow = *scene.find("Feedback").component<PadChargeFlow>();
    run.run("tap PlayButton\nstick 0 0.05\nframes 2\nstick 0 0\nwait 0.5");
    EXPECT_EQ(flow.sent(0) + flow.sent(1) + flow.sent(2), 0) << "nothing charges on the start floor";
    EXPECT_FALSE(firstMote(scene));

    // Onto the first platform's green pad with green low: green motes, and only green.
    PlayerController::instance->meters.level[0] = 40.0f;
    run.run("teleport -4 -8 4\nwait 0.5");
    ASSERT_TRUE(PlayerController::instance->meters.gain[0]);
    EXPECT_GE(flow.sent(0), 3);
    EXPECT_EQ(flow.sent(1), 0);
    EXPECT_EQ(flow.sent(2), 0);
    ASSERT_GT(flow.inFlight(), 0);

    // A mote draws nearer the green meter's icon frame by frame, and is green by the time it arrives.
    const glm::vec2 icon = scene.system<UiSystem>().screenCenterOf(scene.find("Resource1BarIcon"));
    float last = 1e9f;
    int nearer = 0;
    for (int i = 0; i < 6; ++i)
    {
        run.run("frames 1");
        const auto at = firstMote(scene);
        ASSERT_TRUE(at);
        const float distance = glm::length(*at - icon);
        nearer += distance < last ? 1 : 0;
        last = distance;
    }
    EXPECT_GE(nearer, 5);
    const glm::vec4 green = scene.find("Resource1BarIcon").component<Image>()->color;
    EXPECT_GT(scene.find("PadMote1").component<Image>()->color.g, 0.5f * green.g);

    // A full meter takes no more, so nothing flows to it.
    PlayerController::instance->meters.level[0] = 100.0f;
    run.run("wait 1");
    EXPECT_EQ(flow.inFlight(), 0);
    PlayerController::instance->meters.level[0] = 40.0f;
    run.run("wait 0.3");
    EXPECT_GT(flow.inFlight(), 0);

    // Off the pad and past the charge's afterglow, the flow dries up and the motes land.
    run.run("teleport 0 -9 -4\nwait 2.5");
    ASSERT_FALSE(PlayerController::instance->meters.gain[0]);
    const int sent = flow.sent(0);
    run.run("wait 1");
    EXPECT_EQ(flow.sent(0), sent);
    EXPECT_EQ(flow.inFlight(), 0);
    EXPECT_FALSE(firstMote(scene));
}
TEST(LandingRingTest, DustSpreadsFromWhereTheCharacterLandsWiderOnAHardLandingAndFades)
{
    BuiltInRun run;
    Scene& scene = run.scene();
    const LandingImpact& impact = *scene.find("Feedback").component<LandingImpact>();
    const LandingRing& ring = *scene.find("LandingRing").component<LandingRing>();
    const SceneObject puff = scene.find("LandingPuff1");
    run.run("tap PlayButton\nstick 0 0.05\nframes 2\nstick 0 0\nwait 0.5");
    EXPECT_FALSE(ring.showing());
    EXPECT_FALSE(puff.activeInHierarchy());

    // Frame by frame from a jump's landing: the puffs ring the feet on the floor and spread outward.
    auto landOnce = [&](int landingsBefore)
    {
        for (int i = 0; i < 300 && impact.landings() == landingsBefore; ++i)
            run.run("frames 1");
        ASSERT_EQ(impact.landings(), landingsBefore + 1);
    };
    run.run("jump");
    landOnce(0);
    const glm::vec3 feet = PlayerController::instance->object().transform().worldPosition();
    ASSERT_TRUE(ring.showing());
    EXPECT_TRUE(puff.activeInHierarchy());
    float reach = 0.0f;
    float widest = 0.0f;
    for (int i = 0; i < 20 && ring.showing(); ++i)
    {
        const glm::vec3 at = puff.transform().worldPosition();
        EXPECT_NEAR(at.y, feet.y + ring.lift, 0.05f) << "on the floor, not at the character's waist";
        const float out = glm::length(glm::vec2(at.x - feet.x, at.z - feet.z));
        EXPECT_GE(out, reach - 1e-4f) << "the ring only grows";
        reach = out;
        widest = std::max(widest, ring.spread());
        run.run("frames 1");
    }
    EXPECT_GT(reach, ring.startRadius + 0.5f * (ring.endRadius - ring.startRadius));
    run.run("wait 0.6");
    EXPECT_FALSE(ring.showing());
    EXPECT_FALSE(puff.activeInHierarchy()) << "faded and gone";

    // A drop from high above throws it wider.
    const glm::vec3 at = PlayerController::instance->object().transform().worldPosition();
    PlayerController::instance->object().transform().setWorldPosition(at + glm::vec3(0.0f, 16.0f, 0.0f));
    landOnce(1);
    ASSERT_EQ(impact.hardLandings(), 1);
    float hardWidest = 0.0f;
    for (int i = 0; i < 40 && ring.showing(); ++i)
    {
        hardWidest = std::max(hardWidest, ring.spread());
        run.run("frames 1");
    }
    EXPECT_GT(hardWidest, 1.3f * widest);
}
} // namespace deepshaft::test

// PhysicsWorld on the real physics engine: trigger and collision events, enabling, moving, removing
// and the kinematic switch.
#include "platform/physics/PhysicsWorld.h"

#include "platform/physics/PhysicsTestBodies.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace deepshaft
{
namespace
{
using test::addBox;
using test::addCharacter;
using test::addSphere;
using test::countTriggerEvents;

constexpr float kStep = 0.02f;

// Lists the events in their given order as phase(trigger,other). Besides explaining failures, the
// ordering test compares two lists through this text, so phase, both ids and the order must all
// stay in it. A phase that is neither Enter nor Stay prints as Leave.
std::string describe(const std::vector<TriggerEvent>& events)
{
    std::string text;
    for (const TriggerEvent& e : events)
    {
        const char* phase = e.phase == ContactPhase::Enter ? "Enter" : e.phase == ContactPhase::Stay ? "Stay" : "Leave";
        text += std::string(phase) + "(" + std::to_string(e.trigger) + "," + std::to_string(e.other) + ") ";
    }
    return text;
}

TEST(PhysicsWorld, WalkingThroughATriggerGivesOneEnterEachStayAndOneLeave)
{
    // The trigger spans x in [-1, 1]; the capsule (radius 0.5) overlaps it while |x| < 1.5. Starting at
    // x = -3.05 and moving 0.1 per step, steps 16 (x = -1.45) to 45 (x = 1.45) overlap.
    PhysicsWorld world;
    const BodyId trigger = addBox(world, BodyKind::Trigger, {0.0f, 1.0f, 0.0f}, {2.0f, 4.0f, 2.0f});
    const BodyId character = addCharacter(world, {-3.05f, 1.0f, 0.0f});

    // Each list holds the step numbers at which its phase was reported, so the checks after the
    // loop cover timing as well as counts.
    std::vector<int> enters, stays, leaves;
    // The odd 0.05 in the start position keeps the crossings away from the exact boundary: step 15
    // ends at x = -1.55 and step 16 at -1.45, so rounding in the repeated moves cannot shift the
    // result by a step. The walk ends at x = 3.05, which leaves 15 steps after the Leave in which
    // a repeated event would show up.
    for (int step = 1; step <= 61; ++step)
    {
        world.moveCharacter(character, {0.1f, 0.0f, 0.0f});
        world.step(kStep);
        for (const TriggerEvent& e : world.triggerEvents())
        {
            EXPECT_EQ(e.trigger, trigger);
            EXPECT_EQ(e.other, character);
            (e.phase == ContactPhase::Enter ? enters : e.phase == ContactPhase::Stay ? stays : leaves).push_back(step);
        }
    }
    EXPECT_EQ(enters, std::vector<int>{16});
    // Steps 17 to 45 give 29 stays. Step 16 counts as the Enter alone, and step 46, at x = 1.55,
    // as the Leave.
    EXPECT_EQ(stays.size(), 29u);
    // The size check above does not end the test, so an empty list has to be caught here before
    // front() and back().
    EXPECT_EQ(stays.empty() ? 0 : stays.front(), 17);
    EXPECT_EQ(stays.empty() ? 0 : stays.back(), 45);
    EXPECT_EQ(leaves, std::vector<int>{46});
}

struct OverlapCase
{
    const char* name;
    BodyKind kind;
    // Whether an overlap with a body of this kind is expected to produce trigger events.
    bool reported;
};

class PhysicsWorldTriggerKinds : public testing::TestWithParam<OverlapCase>
{
};

TEST_P(PhysicsWorldTriggerKinds, TriggerSeesOnlyMovingBodies)
{
    const OverlapCase& c = GetParam();
    PhysicsWorld world;
    // The pair overlaps before the first step: the trigger spans x from -1 to 1, and the box
    // variant of the other body spans 0 to 1. No approach is needed, so the body's kind decides
    // the outcome.
    const BodyId trigger = addBox(world, BodyKind::Trigger, {0.0f, 0.0f, 0.0f}, {2.0f, 2.0f, 2.0f});
    const BodyId other = c.kind == BodyKind::Character ? addCharacter(world, {0.5f, 0.0f, 0.0f})
                                                       : addBox(world, c.kind, {0.5f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f});
    std::vector<TriggerEvent> seen;
    for (int i = 0; i < 3; ++i)
    {
        world.step(kStep);
        // The world's list covers the latest step alone, hence the copying into one sequence. The
        // two calls in this line must refer to the same list, or the iterators would not form a
        // range.
        seen.insert(seen.end(), world.triggerEvents().begin(), world.triggerEvents().end());
    }
    if (!c.reported)
    {
        EXPECT_TRUE(seen.empty()) << describe(seen);
        return;
    }
    // One event per step is required. This has to stop the test on a mismatch, because the lines
    // below index the list.
    ASSERT_EQ(seen.size(), 3u) << describe(seen);
    EXPECT_EQ(seen[0].phase, ContactPhase::Enter);
    EXPECT_EQ(seen[1].phase, ContactPhase::Stay);
    EXPECT_EQ(seen[2].phase, ContactPhase::Stay);
    EXPECT_EQ(seen[0].trigger, trigger);
    EXPECT_EQ(seen[0].other, other);
}

constexpr OverlapCase kOverlapCases[] = {
    {"Static", BodyKind::Static, false},      {"Trigger", BodyKind::Trigger, false},
    {"Kinematic", BodyKind::Kinematic, true}, {"Dynamic", BodyKind::Dynamic, true},
    {"Character", BodyKind::Character, true},
};
INSTANTIATE_TEST_SUITE_P(, PhysicsWorldTriggerKinds, testing::ValuesIn(kOverlapCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PhysicsWorld, DisablingMidOverlapGivesLeaveThenNothingAndEnablingGivesEnter)
{
    // The same sequence must result whichever side of the pair is switched off.
    for (const bool disableTrigger : {true, false})
    {
        SCOPED_TRACE(disableTrigger ? "trigger disabled" : "character disabled");
        PhysicsWorld world;
        const BodyId trigger = addBox(world, BodyKind::Trigger, {0.0f, 1.0f, 0.0f}, {2.0f, 4.0f, 2.0f});
        const BodyId character = addCharacter(world, {0.0f, 1.0f, 0.0f});
        const BodyId switched = disableTrigger ? trigger : character;
        // The first step reports the Enter and the second the Stay, so the overlap is established
        // before anything is disabled.
        world.step(kStep);
        world.step(kStep);
        ASSERT_EQ(countTriggerEvents(world, ContactPhase::Stay), 1);

        world.setEnabled(switched, false);
        EXPECT_FALSE(world.enabled(switched));
        // The Leave arrives with the step after the switch, although neither body has moved.
        world.step(kStep);
        ASSERT_EQ(world.triggerEvents().size(), 1u) << describe(world.triggerEvents());
        EXPECT_EQ(world.triggerEvents()[0].phase, ContactPhase::Leave);
        for (int i = 0; i < 3; ++i)
        {
            world.step(kStep);
            EXPECT_TRUE(world.triggerEvents().empty()) << describe(world.triggerEvents());
        }

        // Enabling starts a new overlap: the pair reports Enter again and does not resume with
        // Stay.
        world.setEnabled(switched, true);
        world.step(kStep);
        ASSERT_EQ(world.triggerEvents().size(), 1u) << describe(world.triggerEvents());
        EXPECT_EQ(world.triggerEvents()[0].phase, ContactPhase::Enter);
    }
}

TEST(PhysicsWorld, MovedOrRescaledTriggerReportsWhereItNowIs)
{
    PhysicsWorld world;
    const BodyId character = addCharacter(world, {10.0f, 1.0f, 0.0f});
    const BodyId trigger = addBox(world, BodyKind::Trigger, {0.0f, 1.0f, 0.0f}, {1.0f, 1.0f, 1.0f});
    // Baseline without contact: the trigger spans x from -0.5 to 0.5, while the capsule begins at
    // 9.5.
    world.step(kStep);
    EXPECT_TRUE(world.triggerEvents().empty());

    // Teleported onto the character, then away again.
    world.setPose(trigger, {10.0f, 1.0f, 0.0f}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), glm::vec3(1.0f));
    world.step(kStep);
    ASSERT_EQ(world.triggerEvents().size(), 1u) << describe(world.triggerEvents());
    EXPECT_EQ(world.triggerEvents()[0].phase, ContactPhase::Enter);
    EXPECT_EQ(world.triggerEvents()[0].other, character);
    world.setPose(trigger, {0.0f, 1.0f, 0.0f}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), glm::vec3(1.0f));
    world.step(kStep);
    ASSERT_EQ(world.triggerEvents().size(), 1u) << describe(world.triggerEvents());
    EXPECT_EQ(world.triggerEvents()[0].phase, ContactPhase::Leave);

    // Grown in place until it reaches the character (x from -10.5 to 10.5 against the capsule's 9.5).
    world.setPose(trigger, {0.0f, 1.0f, 0.0f}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), glm::vec3(21.0f, 1.0f, 1.0f));
    world.step(kStep);
    ASSERT_EQ(world.triggerEvents().size(), 1u) << describe(world.triggerEvents());
    EXPECT_EQ(world.triggerEvents()[0].phase, ContactPhase::Enter);
}

TEST(PhysicsWorld, EventsComeEnterThenStayThenLeaveEachSortedByIds)
{
    PhysicsWorld world;
    const glm::quat identity(1.0f, 0.0f, 0.0f, 0.0f);
    // Creation alternates and the positions are crossed, so t1 holds c2 and t2 holds c1. With ids
    // growing in creation order, sorting by trigger first puts (t1,c2) ahead of (t2,c1); sorting
    // by the other body first would reverse them.
    const BodyId t1 = addBox(world, BodyKind::Trigger, {0.0f, 1.0f, 0.0f}, {4.0f, 4.0f, 4.0f});
    const BodyId c1 = addCharacter(world, {10.0f, 1.0f, 0.0f});
    const BodyId t2 = addBox(world, BodyKind::Trigger, {10.0f, 1.0f, 0.0f}, {4.0f, 4.0f, 4.0f});
    const BodyId c2 = addCharacter(world, {0.0f, 1.0f, 0.0f});
    const auto expect = [&](const std::vector<TriggerEvent>& wanted)
    {
        std::vector<TriggerEvent> got = world.triggerEvents();
        EXPECT_EQ(describe(got), describe(wanted));
    };

    world.step(kStep);
    expect({{ContactPhase::Enter, t1, c2}, {ContactPhase::Enter, t2, c1}});

    // Moving c1 from t2 into t1 produces all three phases in a single step, while c2 stays put and
    // supplies the Stay.
    world.setPose(c1, {0.0f, 1.0f, 0.0f}, identity, glm::vec3(1.0f));
    world.step(kStep);
    expect({{ContactPhase::Enter, t1, c1}, {ContactPhase::Stay, t1, c2}, {ContactPhase::Leave, t2, c1}});

    // Here the Enter belongs to t2 and still comes before the Stay of t1, so the phase outranks
    // the trigger id in the order.
    world.setPose(c2, {10.0f, 1.0f, 0.0f}, identity, glm::vec3(1.0f));
    world.step(kStep);
    expect({{ContactPhase::Enter, t2, c2}, {ContactPhase::Stay, t1, c1}, {ContactPhase::Leave, t1, c2}});
}

TEST(PhysicsWorld, RemovingBodiesMidOverlapIsSafeAndSilent)
{
    PhysicsWorld world;
    const BodyId trigger = addBox(world, BodyKind::Trigger, {0.0f, 1.0f, 0.0f}, {4.0f, 4.0f, 4.0f});
    const BodyId kept = addCharacter(world, {1.0f, 1.0f, 0.0f});
    addCharacter(world, {0.0f, 1.0f, 0.0f});
    addSphere(world, BodyKind::Dynamic, {-1.0f, 1.0f, 0.0f}, 0.5f, false);
    world.step(kStep);
    // One Enter for each of the two characters and one for the sphere.
    ASSERT_EQ(countTriggerEvents(world, ContactPhase::Enter), 3);

    // Remove bodies while walking the event list of the step: the list stays as it was.
    for (const TriggerEvent& e : world.triggerEvents())
        if (e.other != kept)
            world.removeBody(e.other);
    EXPECT_EQ(world.triggerEvents().size(), 3u);

    // The two removed bodies get no Leave. Of the three pairs only the kept character's remains,
    // and it goes on with Stay.
    world.step(kStep);
    ASSERT_EQ(world.triggerEvents().size(), 1u) << describe(world.triggerEvents());
    EXPECT_EQ(world.triggerEvents()[0].phase, ContactPhase::Stay);
    EXPECT_EQ(world.triggerEvents()[0].other, kept);

    // Removing the trigger itself is just as silent for the character still inside it.
    world.removeBody(trigger);
    EXPECT_FALSE(world.contains(trigger));
    world.step(kStep);
    EXPECT_TRUE(world.triggerEvents().empty());
    // The surviving character can still be moved: from y = 1 down by 0.5. These values are exact
    // in binary, so plain equality works.
    EXPECT_EQ(world.moveCharacter(kept, {0.0f, -0.5f, 0.0f}).position.y, 0.5f);
}

TEST(PhysicsWorld, DynamicSphereLandingOnABoxGivesOneEnterWithTheTopFaceContact)
{
    PhysicsWorld world;
    const BodyId box = addBox(world, BodyKind::Static, {0.0f, -0.5f, 0.0f}, {4.0f, 1.0f, 4.0f});
    // The box's top face is at y = 0. The sphere drops away from the box's centre, so a contact
    // reported at the centre instead of under the sphere would fail the x and z checks.
    const BodyId sphere = addSphere(world, BodyKind::Dynamic, {1.0f, 3.0f, -1.0f}, 0.5f);

    int enters = 0;
    int leaves = 0;
    for (int i = 0; i < 150; ++i)
    {
        world.step(kStep);
        for (const CollisionEvent& e : world.collisionEvents())
        {
            EXPECT_EQ(e.body, sphere) << "a static body reports no contacts of its own";
            EXPECT_EQ(e.other, box);
            // Counted before the Enter filter below, so that a bounce or a briefly lost contact is
            // noticed.
            leaves += e.phase == ContactPhase::Leave ? 1 : 0;
            if (e.phase != ContactPhase::Enter)
                continue;
            ++enters;
            ASSERT_FALSE(e.points.empty());
            for (const ContactPoint& p : e.points)
            {
                EXPECT_NEAR(p.point.x, 1.0f, 0.05f);
                EXPECT_NEAR(p.point.y, 0.0f, 0.02f);
                EXPECT_NEAR(p.point.z, -1.0f, 0.05f);
                EXPECT_NEAR(p.normal.x, 0.0f, 1e-3f);
                EXPECT_NEAR(p.normal.y, 1.0f, 1e-3f);
                EXPECT_NEAR(p.normal.z, 0.0f, 1e-3f);
            }
        }
    }
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(leaves, 0);
    EXPECT_NEAR(world.position(sphere).y, 0.5f, 0.02f);
}

TEST(PhysicsWorld, TwoRigidBodiesEachGetTheContactWithTheNormalTowardThemselves)
{
    PhysicsWorld world;
    const BodyId box = addBox(world, BodyKind::Kinematic, {0.0f, -0.5f, 0.0f}, {4.0f, 1.0f, 4.0f});
    const BodyId sphere = addSphere(world, BodyKind::Dynamic, {0.0f, 1.0f, 0.0f}, 0.5f);
    const CollisionEvent* forSphere = nullptr;
    const CollisionEvent* forBox = nullptr;
    // The saved pointers lead into the world's own event list, so no further step may run while
    // they are in use. The loop therefore ends with the step that brings the sphere's Enter, and
    // the box's Enter is expected from that same step.
    for (int i = 0; i < 60 && forSphere == nullptr; ++i)
    {
        world.step(kStep);
        for (const CollisionEvent& e : world.collisionEvents())
            if (e.phase == ContactPhase::Enter)
                (e.body == sphere ? forSphere : forBox) = &e;
    }
    ASSERT_NE(forSphere, nullptr);
    ASSERT_NE(forBox, nullptr);
    EXPECT_EQ(forSphere->other, box);
    EXPECT_EQ(forBox->other, sphere);
    ASSERT_FALSE(forSphere->points.empty());
    ASSERT_FALSE(forBox->points.empty());
    // Each event's normal points toward its own body and its point lies on the other one: up and
    // on the box for the sphere, down and on the sphere for the box.
    EXPECT_NEAR(forSphere->points[0].normal.y, 1.0f, 1e-3f);
    EXPECT_NEAR(forBox->points[0].normal.y, -1.0f, 1e-3f);
    EXPECT_NEAR(forSphere->points[0].point.y, 0.0f, 0.02f);                        // on the box's top face
    EXPECT_NEAR(forBox->points[0].point.y, world.position(sphere).y - 0.5f, 0.1f); // the sphere's lowest point
}

TEST(PhysicsWorld, SwitchingToKinematicStopsAFallingBodyAndBackLetsItFall)
{
    PhysicsWorld world;
    const BodyId sphere = addSphere(world, BodyKind::Dynamic, {0.0f, 10.0f, 0.0f}, 0.5f);
    for (int i = 0; i < 10; ++i)
        world.step(kStep);
    // Makes sure the body is really falling, otherwise the stop below would prove nothing.
    ASSERT_LT(world.velocity(sphere).y, -1.0f);

    world.setKinematic(sphere, true);
    // Read after the switch and before the next step, so the exact comparison below covers all 20
    // steps.
    const glm::vec3 frozen = world.position(sphere);
    for (int i = 0; i < 20; ++i)
        world.step(kStep);
    EXPECT_EQ(world.position(sphere), frozen);
    EXPECT_EQ(world.velocity(sphere), glm::vec3(0.0f));

    world.setKinematic(sphere, false);
    for (int i = 0; i < 10; ++i)
        world.step(kStep);
    EXPECT_LT(world.position(sphere).y, frozen.y - 0.1f);
}

TEST(PhysicsWorld, KinematicBodyMovedBySetPoseTakesTheSpeedOfThatMove)
{
    PhysicsWorld world;
    const BodyId box = addBox(world, BodyKind::Kinematic, {0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f});
    for (int i = 1; i <= 5; ++i)
    {
        // The target is computed from i, not added up, so rounding does not build up before the
        // final 1e-6 check. The first move, from 0 to 0.1, is as long as the later ones and must
        // give the same speed.
        world.setPose(box, {0.1f * static_cast<float>(i), 0.0f, 0.0f}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f),
                      glm::vec3(1.0f));
        world.step(kStep);
        EXPECT_NEAR(world.velocity(box).x, 5.0f, 1e-3f); // 0.1 units per 0.02 s step
    }
    EXPECT_NEAR(world.position(box).x, 0.5f, 1e-6f);
}
} // namespace
} // namespace deepshaft

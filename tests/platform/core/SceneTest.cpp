/*
 * Checks how scene objects live, are found, are nested and are destroyed. Handles are cheap to
 * copy and stop being alive as soon as the object or an ancestor is destroyed, while the memory is
 * released only at the end of the frame, so lookups must skip objects that are waiting to go.
 * Further tests cover parenting, activation and the order of behaviour hooks, and timed
 * destruction, driven by stepping the engine one frame at a time.
 */
#include "platform/core/Scene.h"

#include "platform/core/TestBehaviours.h"
#include "platform/runtime/Engine.h"

#include <gtest/gtest.h>

namespace deepshaft::test
{
namespace
{
// Members are built in this order because the scene needs the log and the engine needs the scene.
// The journal collects the hook calls that JournalBehaviour reports.
struct SceneFixture : testing::Test
{
    EngineLog log;
    Scene scene{log};
    Engine engine{scene};
    std::vector<std::string> journal;
};
} // namespace

TEST_F(SceneFixture, DestroyedObjectCountsAsNoneAtOnce)
{
    SceneObject parent = scene.createObject("Parent");
    SceneObject child = scene.createObject("Child", parent);
    SceneObject copyOfHandle = child;
    scene.destroy(parent);
    EXPECT_FALSE(parent.alive());
    EXPECT_FALSE(copyOfHandle.alive()) << "children go with their parent";
    EXPECT_FALSE(scene.find("Child").alive());
    EXPECT_EQ(scene.objectCount(), 0u);
    // Changes through a dead handle do nothing and do not crash.
    child.setActive(false);
    child.transform().setWorldPosition({1, 2, 3});
    engine.frame(1.0f / 60.0f);
}

TEST_F(SceneFixture, FindReturnsTheOldestLiveObjectOfAName)
{
    SceneObject first = scene.createObject("SoundBox");
    SceneObject second = scene.createObject("SoundBox");
    EXPECT_EQ(scene.find("SoundBox"), first);
    scene.destroy(first);
    // No frame has ended yet, so the destroyed first object may still be in the name index; find()
    // must pass over it to the next live one.
    EXPECT_EQ(scene.find("SoundBox"), second);
    second.setName("Renamed");
    EXPECT_FALSE(scene.find("SoundBox").alive());
    EXPECT_EQ(scene.find("Renamed"), second);
}

TEST_F(SceneFixture, LookupsStayRightWhileDestroyedObjectsWaitForTheEndOfTheFrame)
{
    // Destroyed objects leave the name and tag index only when the frame ends and their memory goes;
    // until then, and after, lookups must see exactly the live objects. Under AddressSanitizer a
    // pointer kept past the end of the frame is caught here.
    std::vector<SceneObject> platforms;
    for (int i = 0; i < 4; ++i)
    {
        platforms.push_back(scene.createObject("Platform"));
        platforms.back().setTag("Ground");
    }
    scene.destroy(platforms[0]);
    scene.destroy(platforms[2]);
    platforms[2].setName("Renamed"); // a destroyed object's new name or tag joins no index
    platforms[2].setTag("Other");
    // Shares its name with objects both living and destroyed, and must come last in findAll(),
    // which keeps creation order.
    const SceneObject fresh = scene.createObject("Platform");

    // The first pass looks while the destroyed objects still hold memory; its endFrame() releases
    // them, and the second pass expects the same answers.
    for (int pass = 0; pass < 2; ++pass)
    {
        SCOPED_TRACE(pass == 0 ? "before the end of the frame" : "after it");
        EXPECT_EQ(scene.find("Platform"), platforms[1]);
        EXPECT_EQ(scene.findAll("Platform"), (std::vector<SceneObject>{platforms[1], platforms[3], fresh}));
        // Four platforms were tagged and two destroyed; fresh carries no tag, so two remain.
        EXPECT_EQ(scene.countActiveWithTag("Ground"), 2);
        EXPECT_FALSE(scene.find("Renamed").alive());
        EXPECT_EQ(scene.countActiveWithTag("Other"), 0);
        scene.endFrame();
    }
    scene.destroy(platforms[1]);
    scene.destroy(platforms[3]);
    scene.destroy(fresh);
    scene.endFrame();
    EXPECT_FALSE(scene.find("Platform").alive());
    EXPECT_TRUE(scene.findAll("Platform").empty());
    EXPECT_EQ(scene.countActiveWithTag("Ground"), 0);
}

TEST_F(SceneFixture, CountsActiveObjectsByTagIncludingInactiveParents)
{
    SceneObject holder = scene.createObject("Holder");
    for (int i = 0; i < 3; ++i)
        scene.createObject("Ball", holder).setTag("Fireball");
    SceneObject loose = scene.createObject("Loose");
    loose.setTag("Fireball");
    EXPECT_EQ(scene.countActiveWithTag("Fireball"), 4);
    holder.setActive(false);
    // The three balls were never switched off themselves; an inactive parent is enough to leave
    // them out, so only the loose one counts.
    EXPECT_EQ(scene.countActiveWithTag("Fireball"), 1);
    loose.setTag("Other");
    EXPECT_EQ(scene.countActiveWithTag("Fireball"), 0);
}

TEST_F(SceneFixture, ReparentingKeepsTheWorldPoseAndRefusesCycles)
{
    SceneObject pad = scene.createObject("Pad");
    pad.transform().setWorldPosition({10, 0, 0});
    pad.transform().setLocalEulerAngles({0, 90, 0});
    SceneObject rider = scene.createObject("Rider");
    rider.transform().setWorldPosition({12, 1, 0});
    rider.setParent(pad);
    // The pad is moved and turned by 90 degrees, so the rider's local position must be recomputed
    // on attaching for its world position to stay the same.
    EXPECT_NEAR(glm::distance(rider.transform().worldPosition(), glm::vec3(12, 1, 0)), 0.0f, 1e-4f);
    // Moving the parent carries the child.
    pad.transform().moveInWorld({0, -240, 0});
    // The rider stood at y = 1 and is carried down by 240, to -239. Detaching must then leave it
    // there.
    EXPECT_NEAR(rider.transform().worldPosition().y, -239.0f, 1e-3f);
    rider.detachFromParent();
    EXPECT_FALSE(rider.parent().alive());
    EXPECT_NEAR(rider.transform().worldPosition().y, -239.0f, 1e-3f);
    // A parent may not become a child of its own descendant.
    rider.setParent(pad);
    // The rider is already the pad's child, so this call would close a loop; it is ignored and the
    // pad stays without a parent.
    pad.setParent(rider);
    EXPECT_FALSE(pad.parent().alive());
}

TEST_F(SceneFixture, SiblingIndexFollowsTheChildOrder)
{
    SceneObject parent = scene.createObject("Parent");
    scene.createObject("A", parent);
    scene.createObject("B", parent);
    SceneObject c = scene.createObject("C", parent);
    // Indexes start at zero. Destroying the first child moves C from 2 to 1 at once, without
    // waiting for the frame to end.
    EXPECT_EQ(c.siblingIndex(), 2);
    scene.destroy(parent.child(0));
    EXPECT_EQ(c.siblingIndex(), 1);
}

TEST_F(SceneFixture, BehavioursOnInactiveObjectsAreCreatedWhenFirstActivated)
{
    SceneObject panel = scene.createObject("Panel");
    // Must come before the component is added, so that the behaviour has not seen an active object
    // when creation finishes.
    panel.setActive(false);
    scene.addComponent<JournalBehaviour>(panel, &journal, "panel");
    scene.finishCreation();
    EXPECT_TRUE(journal.empty());
    engine.frame(0.01f);
    EXPECT_TRUE(journal.empty()) << "no hooks while inactive";
    panel.setActive(true);
    // The create hook runs inside setActive() itself, with no frame in between, while start waits
    // for the next frame.
    ASSERT_EQ(journal.size(), 1u);
    EXPECT_EQ(journal[0], "panel:create");
    engine.frame(0.01f);
    EXPECT_EQ(journal[1], "panel:start");
}

TEST_F(SceneFixture, TemplateCopyWithoutBuilderIsRefusedWithALogLine)
{
    SceneObject plain = scene.createObject("Plain");
    // glm takes w first, so this quaternion means no rotation. The refusal comes back as a handle
    // that is not alive.
    EXPECT_FALSE(scene.instantiate(plain, {}, glm::quat(1, 0, 0, 0)).alive());
    EXPECT_TRUE(log.contains("not a template"));
}

TEST_F(SceneFixture, DestroyAfterCountsGameTime)
{
    SceneObject temp = scene.createObject("Temp");
    scene.destroyAfter(temp, 0.5f);
    scene.time().setTimeScale(0.5f);
    // At half speed each frame adds 1/120 s, so 59 frames make about 0.492 s, just short of the
    // limit.
    for (int i = 0; i < 59; ++i)
        engine.frame(1.0f / 60.0f); // 0.49 s of game time
    EXPECT_TRUE(temp.alive());
    scene.time().setTimeScale(0.0f);
    // Ten real seconds at time scale 0 add nothing; a timer running on real time would destroy the
    // object here.
    engine.frame(10.0f); // paused: no game time passes
    EXPECT_TRUE(temp.alive());
    scene.time().setTimeScale(0.5f);
    // Two more frames bring the total to 61/120 s, about 0.508. After just one it would be 0.5,
    // where float rounding could decide either way.
    engine.frame(1.0f / 60.0f);
    engine.frame(1.0f / 60.0f);
    EXPECT_FALSE(temp.alive());
}
} // namespace deepshaft::test

// The player's surface highlighter: surfaces below the character light up once each and stay lit until
// a physics step finds no surface within 200 units below.
#include "platform/render/OutlineHighlight.h"

#include "player/HazardScene.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <string>
#include <vector>

namespace deepshaft::test
{
namespace
{
// The surfaces SurfaceA, SurfaceB and SurfaceC lie in a row at x = 0, 10 and 20 (tops at y = 0.5), each the
// child of a lit-able object PlatA, PlatB, PlatC. The character hangs 10 units above, as it does in the menu.
glm::vec3 above(float x)
{
    return {x, 10.0f, 0.0f};
}

class PlayerSurfaces : public testing::Test
{
  protected:
    void SetUp() override { s.start(); }

    OutlineHighlight& outline(const std::string& name) { return s.h.get<OutlineHighlight>(name); }
    std::vector<SceneObject> objects(std::initializer_list<const char*> names)
    {
        std::vector<SceneObject> found;
        for (const char* name : names)
            found.push_back(s.h.find(name));
        return found;
    }
    // Lights A and B by passing over them.
    void crossAandB()
    {
        s.teleport(above(0.0f));
        s.settle();
        s.teleport(above(10.0f));
        s.settle();
        ASSERT_EQ(s.player().hitObject, objects({"PlatA", "PlatB"}));
    }

    HazardScene s{"hazard_surfaces.json"};
};
} // namespace

TEST_F(PlayerSurfaces, StandingOverOneSurfaceListsAndLightsItOnce)
{
    s.teleport(above(0.0f));
    s.settle();
    ASSERT_EQ(s.player().hitObject, objects({"PlatA"}));
    EXPECT_TRUE(outline("PlatA").enabled());
    ASSERT_TRUE(s.player().hit.has_value());
    EXPECT_EQ(s.player().hit->object, s.h.find("SurfaceA"));

    // Later steps find it listed and leave it as it is.
    outline("PlatA").setEnabled(false);
    s.h.frame(10);
    EXPECT_EQ(s.player().hitObject, objects({"PlatA"}));
    EXPECT_FALSE(outline("PlatA").enabled());
}

TEST_F(PlayerSurfaces, SurfacesCrossedWithoutAGapStayListedInTheOrderHit)
{
    crossAandB();
    s.teleport(above(20.0f));
    s.settle();
    s.teleport(above(0.0f)); // back over A: already listed
    s.settle();
    EXPECT_EQ(s.player().hitObject, objects({"PlatA", "PlatB", "PlatC"}));
    for (const char* name : {"PlatA", "PlatB", "PlatC"})
        EXPECT_TRUE(outline(name).enabled()) << name;
}

TEST_F(PlayerSurfaces, NoSurfaceWithinReachBelowPutsEveryOutlineOut)
{
    struct Case
    {
        const char* name;
        float x;
        float rollDegrees; // about the forward axis; 180 turns the character's own down to the sky
    };
    const Case cases[] = {
        {"EmptySpace", 500.0f, 0.0f},
        {"SurfaceMoreThan200Below", 60.0f, 0.0f},
        {"OnlyTheDefaultLayerBelow", 40.0f, 0.0f},
        {"UpsideDownOverASurface", 20.0f, 180.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        crossAandB();
        s.character().transform().setWorldRotation(glm::angleAxis(glm::radians(c.rollDegrees), glm::vec3(0, 0, 1)));
        s.teleport(above(c.x));
        s.settle();
        EXPECT_TRUE(s.player().hitObject.empty());
        EXPECT_FALSE(s.player().hit.has_value());
        for (const char* name : {"PlatA", "PlatB", "PlatC", "DefaultGround", "DeepPlat"})
            EXPECT_FALSE(outline(name).enabled()) << name;
        s.character().transform().setWorldRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
}
} // namespace deepshaft::test

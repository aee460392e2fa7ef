// The landing marker of the built-in scene lies on the surface straight below the character.
#include "player/PlayerController.h"
#include "support/SceneHarness.h"

#include <gtest/gtest.h>

namespace deepshaft::test
{
TEST(LandingMarker, LiesOnTheSurfaceBelowTheCharacterAndHidesOverEmptyShaft)
{
    SceneHarness game;
    ASSERT_TRUE(game.started());
    game.tap("PlayButton");
    game.frame(2);
    Transform& character = PlayerController::instance->object().transform();
    const glm::vec3 top = game.find("Platform1Top").transform().worldPosition();
    SceneObject disc = game.find("LandingDisc");

    const struct
    {
        const char* name;
        glm::vec3 at;
        bool shown;
        float floorY; // where the disc lies when shown
    } cases[] = {{"StandingOnTheStartFloor", {0.0f, 20.02f, 0.0f}, true, 20.0f},
                 {"HighAbovePlatform1", {top.x, top.y + 25.0f, top.z}, true, top.y},
                 // A fall along a wall past the stack lands on the ledge that runs round the walls below the start.
                 {"AlongAWallAboveTheCatchLedge", {0.0f, 0.0f, 33.0f}, true, -120.0f},
                 {"AlongAWallWithNothingBelow", {0.0f, -150.0f, 33.0f}, false, 0.0f}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        character.setWorldPosition(c.at);
        game.frame(1);
        EXPECT_EQ(disc.activeInHierarchy(), c.shown);
        if (!c.shown)
            continue;
        const glm::vec3 feet = character.worldPosition();
        const glm::vec3 marker = disc.transform().worldPosition();
        EXPECT_NEAR(marker.x, feet.x, 1e-3f) << "straight below";
        EXPECT_NEAR(marker.z, feet.z, 1e-3f);
        EXPECT_NEAR(marker.y, c.floorY, 0.1f) << "on the surface, just above it";
        EXPECT_GE(marker.y, c.floorY);
    }
}
} // namespace deepshaft::test

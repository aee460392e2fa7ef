// The blob shadows of the built-in scene in the frame the renderer gets: the character's lies where its landing
// marker does, the spot a fall lands on, and a fireball's on the surface below it; higher up they are fainter.
#include "platform/runtime/SceneFrameBuilder.h"

#include "player/PlayerController.h"
#include "support/SceneHarness.h"

#include <gtest/gtest.h>

#include <optional>

namespace deepshaft::test
{
namespace
{
// The frame's blob closest to straight below `at`, if one lies within a unit of that line.
std::optional<BlobShadowSpot> blobBelow(const RenderFrame& frame, glm::vec3 at)
{
    std::optional<BlobShadowSpot> found;
    for (const BlobShadowSpot& spot : frame.blobShadows)
        if (glm::distance(glm::vec2(spot.centre.x, spot.centre.z), glm::vec2(at.x, at.z)) < 1.0f &&
            spot.centre.y <= at.y + 0.6f)
            found = spot;
    return found;
}
} // namespace

TEST(BlobShadow, TheCharactersLiesWhereItsFallLandsAndFadesWithHeight)
{
    SceneHarness game;
    ASSERT_TRUE(game.started());
    game.tap("PlayButton");
    game.frame(2);
    Transform& character = PlayerController::instance->object().transform();
    const glm::vec3 top = game.find("Platform1Top").transform().worldPosition();
    SceneFrameBuilder builder;
    RenderFrame frame;

    struct Case
    {
        const char* name;
        glm::vec3 at;
        bool shown;
    };
    std::optional<BlobShadowSpot> standing;
    for (const Case c : {Case{"StandingOnTheStartFloor", {0.0f, 20.02f, 0.0f}, true},
                         Case{"HighAbovePlatform1", {top.x, top.y + 25.0f, top.z}, true},
                         Case{"AlongAWallWithNothingBelow", {0.0f, 0.0f, 33.0f}, false}})
    {
        SCOPED_TRACE(c.name);
        character.setWorldPosition(c.at);
        game.frame(1);
        builder.build(game.scene(), 640, 360, frame);
        const glm::vec3 feet = character.worldPosition();
        const auto blob = blobBelow(frame, feet);
        ASSERT_EQ(blob.has_value(), c.shown);
        if (!blob)
            continue;
        // Where the landing marker lies: straight below the feet, on the surface.
        const glm::vec3 marker = game.find("LandingDisc").transform().worldPosition();
        EXPECT_NEAR(blob->centre.x, feet.x, 1e-3f);
        EXPECT_NEAR(blob->centre.z, feet.z, 1e-3f);
        EXPECT_NEAR(blob->centre.y, marker.y, 0.1f);
        if (!standing)
            standing = blob;
        else
        {
            EXPECT_LT(blob->strength, standing->strength) << "fainter from higher up";
            EXPECT_GT(blob->radius, standing->radius) << "and wider";
        }
    }
}

TEST(BlobShadow, AFireballCastsOneOnTheSurfaceBelowItAndNoneOnceGone)
{
    SceneHarness game;
    ASSERT_TRUE(game.started());
    game.tap("PlayButton");
    game.frame(2);
    PlayerController& player = *PlayerController::instance;
    const glm::vec3 top = game.find("Platform1Top").transform().worldPosition();
    const glm::vec3 over{top.x + 1.0f, top.y + 6.0f, top.z + 1.0f};
    SceneObject fireball =
        game.scene().instantiate(player.hazards.fireballPrefab, over, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    // The character far away, so only the fireball's blob lies under that spot.
    player.object().transform().setWorldPosition({0.0f, 20.02f, 0.0f});
    SceneFrameBuilder builder;
    RenderFrame frame;
    builder.build(game.scene(), 640, 360, frame);
    const auto blob = blobBelow(frame, fireball.transform().worldPosition());
    ASSERT_TRUE(blob.has_value());
    EXPECT_NEAR(blob->centre.y, top.y, 0.6f) << "on the platform's top";

    fireball.setActive(false);
    builder.build(game.scene(), 640, 360, frame);
    EXPECT_FALSE(blobBelow(frame, over).has_value());
}
} // namespace deepshaft::test

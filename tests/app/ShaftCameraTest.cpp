// The follow camera of the built-in scene shows where a fall will land: standing at the edge a character steps
// off toward the next platform, that platform's stand spot is on screen.
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraMath.h"
#include "platform/render/Frustum.h"

#include "player/PlayerController.h"
#include "support/SceneHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

namespace deepshaft::test
{
namespace
{
constexpr float kPhoneAspect = 16.0f / 9.0f;

// Whether there is walkable ground at (x, z) within a step of the height y.
bool groundAt(Scene& scene, glm::vec2 at, float y)
{
    return scene.system<PhysicsSystem>()
        .rayCast({at.x, y + 0.5f, at.y}, {0.0f, -1.0f, 0.0f}, 1.5f, 1u << scene.layers().index("Surface"))
        .has_value();
}

// The last spot on the floor at `from` along the way to `to`, or, when `to` lies under that floor, the nearest
// edge from it: where a player heading for `to` steps off.
glm::vec2 edgeToward(Scene& scene, glm::vec3 from, glm::vec3 to)
{
    const glm::vec2 start{from.x, from.z};
    const glm::vec2 target{to.x, to.z};
    if (!groundAt(scene, target, from.y))
    {
        const glm::vec2 dir = glm::normalize(target - start);
        glm::vec2 at = start;
        while (groundAt(scene, at + dir * 0.25f, from.y))
            at += dir * 0.25f;
        return at;
    }
    std::optional<glm::vec2> best;
    for (glm::vec2 dir : {glm::vec2{1, 0}, glm::vec2{-1, 0}, glm::vec2{0, 1}, glm::vec2{0, -1}})
    {
        glm::vec2 at = target;
        while (groundAt(scene, at + dir * 0.25f, from.y))
            at += dir * 0.25f;
        if (!best || glm::length(at - target) < glm::length(*best - target))
            best = at;
    }
    return *best;
}
} // namespace

TEST(ShaftCamera, TheNextPlatformIsInViewWhereTheCharacterStepsOffAnEdge)
{
    SceneHarness game;
    ASSERT_TRUE(game.started());
    game.tap("PlayButton");
    game.frame(2);
    PlayerController& player = *PlayerController::instance;
    const Camera& camera = game.get<Camera>("MainCamera");

    // From the start floor to the first platform, then down the stack.
    std::vector<std::pair<glm::vec3, glm::vec3>> steps{
        {glm::vec3(0.0f, 20.0f, 0.0f), game.find("Platform1Top").transform().worldPosition()}};
    for (int k = 1; k < 8; ++k)
        steps.emplace_back(game.find("Platform" + std::to_string(k) + "Top").transform().worldPosition(),
                           game.find("Platform" + std::to_string(k + 1) + "Top").transform().worldPosition());
    for (std::size_t k = 0; k < steps.size(); ++k)
    {
        SCOPED_TRACE(k);
        const auto [here, next] = steps[k];
        const glm::vec2 edge = edgeToward(game.scene(), here, next);
        player.object().transform().setWorldPosition({edge.x, here.y + 0.02f, edge.y});
        game.frame(1); // the camera follows in the frame's after-step
        const glm::mat4 viewProjection = camera.projection(kPhoneAspect) * camera.view();
        const auto onScreen = worldToScreen(next, viewProjection, {1920.0f, 1080.0f});
        ASSERT_TRUE(onScreen.has_value()) << "the next platform is behind the camera";
        EXPECT_TRUE(Frustum::fromViewProjection(viewProjection).intersectsSphere(next, 0.0f));
        // Not just inside: clear of the screen's rim, where the stick and the jump button sit.
        EXPECT_GT(onScreen->pixel.x, 0.1f * 1920.0f);
        EXPECT_LT(onScreen->pixel.x, 0.9f * 1920.0f);
        EXPECT_GT(onScreen->pixel.y, 0.05f * 1080.0f);
        EXPECT_LT(onScreen->pixel.y, 0.95f * 1080.0f);
        EXPECT_LT(onScreen->depth, 1.0f);
    }
}
} // namespace deepshaft::test
